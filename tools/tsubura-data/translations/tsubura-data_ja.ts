<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>DataTool</name>
    <message>
        <source>unknown option: %1</source>
        <translation>知らないオプションです: %1</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>オプション %1 の後に値を指定してください</translation>
    </message>
    <message>
        <source>%1 is required</source>
        <translation>%1 を指定してください</translation>
    </message>
    <message>
        <source>%1 must be a whole number from %2 to %3</source>
        <translation>%1 には %2 から %3 までの整数を指定してください</translation>
    </message>
    <message>
        <source>--now must be YYYY-MM-DDTHH:MM:SS, not %1</source>
        <translation>--now は YYYY-MM-DDTHH:MM:SS の形で指定してください（%1 ではなく）</translation>
    </message>
    <message>
        <source>--encoding must be utf-8 or cp932</source>
        <translation>--encoding には utf-8 か cp932 を指定してください</translation>
    </message>
    <message>
        <source>--headings must be ja or en</source>
        <translation>--headings には ja か en を指定してください</translation>
    </message>
    <message>
        <source>the data hold characters that cp932 cannot write; use --encoding utf-8</source>
        <translation>データに cp932 で書けない文字があります。--encoding utf-8 を使ってください</translation>
    </message>
    <message>
        <source>init needs the folder of the new installation</source>
        <translation>init の後に、新しいインストールを作るフォルダを指定してください</translation>
    </message>
    <message>
        <source>--student %1: no student with this number in %2</source>
        <translation>--student %1: この番号の生徒は %2 にいません</translation>
    </message>
    <message>
        <source>--grade-filter %1 is no grade filter; the filters are %2</source>
        <translation>--grade-filter %1: そういう学年の絞り込みはありません。使えるのは %2 です</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>コマンドを指定してください</translation>
    </message>
    <message>
        <source>unknown command: %1</source>
        <translation>知らないコマンドです: %1</translation>
    </message>
    <message>
        <source>--view must be time, total or today</source>
        <translation>--view には time、total、today のどれかを指定してください</translation>
    </message>
    <message>
        <source>--level %1: the program has levels 1 to %2</source>
        <translation>--level %1: このプログラムのレベルは 1 から %2 までです</translation>
    </message>
    <message>
        <source>--levels %1: each level must be one of the program&apos;s levels 1 to %2</source>
        <translation>--levels %1: どのレベルも、このプログラムのレベル 1 から %2 のどれかにしてください</translation>
    </message>
    <message>
        <source>--points-order must be total or today</source>
        <translation>--points-order には total か today を指定してください</translation>
    </message>
    <message>
        <source>%1: cannot write the PDF</source>
        <translation>%1: PDF を書き込めません</translation>
    </message>
    <message>
        <source>results remove needs a record number from 1, not %1</source>
        <translation>results remove には 1 以上のレコード番号を指定してください（%1 ではなく）</translation>
    </message>
    <message>
        <source>record %1: %2 holds %3 records</source>
        <translation>レコード%1: %2 にはレコードが %3 件しかありません</translation>
    </message>
    <message>
        <source>results remove needs the record number</source>
        <translation>results remove の後にレコード番号を指定してください</translation>
    </message>
    <message>
        <source>results needs remove</source>
        <translation>results の後に remove を指定してください</translation>
    </message>
    <message>
        <source>roster import needs the CSV file</source>
        <translation>roster import の後に CSV ファイルを指定してください</translation>
    </message>
    <message>
        <source>roster needs import or export</source>
        <translation>roster の後に import か export を指定してください</translation>
    </message>
    <message>
        <source>roster needs import or export, not %1</source>
        <translation>roster の後には import か export を指定してください（%1 ではなく）</translation>
    </message>
    <message>
        <source>use needs the folder of an installation</source>
        <translation>use の後にインストールフォルダを指定してください</translation>
    </message>
    <message>
        <source>usage: tsubura-data [--installation DIR | --program-dir DIR] COMMAND [OPTIONS]
       tsubura-data --help | --version

The installation is the folder DIR that holds パスデータ.txt (--installation), the one whose
program folder is DIR (--program-dir), the one whose program folder holds this executable, or
the one named in %1 or %2.

commands:
  init DIR [--school TEXT] [--password TEXT] [--group NAME]
      makes a new installation in DIR: settings, a roster with the teacher, the criteria of
      the seven levels and the sounds; TEXT of --school is the classroom&apos;s name, optionally
      after a five-character code (12345さくら教室); without --password one is made up;
      with --group every account of group NAME may write it (folders 2775, files 0664)
  use DIR [--system]
      makes DIR the installation that tsubura and tsubura-data start on, for this user or,
      with --system, for every user of this PC
  roster import FILE [--encoding utf-8|cp932]
      replaces the roster with a spreadsheet&apos;s CSV (number, birth year, name[, kana, status]);
      writes nothing when any line is wrong, keeps the old roster as 新名簿.txt.DATE-TIME.bak
  roster export [--encoding utf-8|cp932]
      the roster as CSV, as roster import reads it
  summary [--now YYYY-MM-DDTHH:MM:SS] [--headings ja|en]
      counts, points and best times of every level and student, tab-separated
  ranking --level L --view time|total|today --student S [--grade-filter TEXT] [--now ...]
      the hub&apos;s ranking list of level L, as student S sees it
  report --student S --levels L1,L2,... [--grade-filter TEXT] [--points-order total|today] [--now ...]
         [--pdf FILE]
      the figures block of each level&apos;s band of student S&apos;s progress report; with --pdf also
      the report&apos;s pages, as the printer gets them, in FILE
  export [--encoding utf-8|cp932] [--headings ja|en]
      every stored run as CSV
  check [--now ...]
      checks the installation&apos;s files; exit status 1 when anything is wrong
  results remove N --student S --level L
      removes record N of the results file when it holds student S and level L (as check names
      it), after a copy of the file beside it (成績累積データ.dat.DATE-TIME.bak); status 1 when the
      record is another

The headings of summary and export are Japanese; --headings en gives the English ones of
earlier versions (record,date,time,...). This help and the messages about the command line
are in Japanese under a Japanese locale (LANG=ja_JP.UTF-8) and in English otherwise.

exit status: 0 done, 1 check found problems or init, roster import or results remove wrote
nothing, 2 wrong usage, 3 a file could not be read or written
</source>
        <translation>使い方: tsubura-data [--installation フォルダ | --program-dir フォルダ] コマンド [オプション]
       tsubura-data --help | --version

使うインストールは、次のうち最初に見つかったものです: --installation で指定したフォルダ
（パスデータ.txt のあるフォルダ）、--program-dir で指定したプログラムフォルダのインストール、
この実行ファイルのあるプログラムフォルダのインストール、%1 か
%2 に書かれたフォルダ。

コマンド:
  init フォルダ [--school 教室名] [--password パスワード] [--group グループ]
      フォルダに新しいインストールを作ります（設定、先生の入った名簿、7 つのレベルの基準、
      音）。--school は教室名で、前に 5 文字の教室コードを付けることもできます
      （12345さくら教室）。--password がなければパスワードを作ります。--group を付けると、
      そのグループのどのアカウントも書き込めます（フォルダ 2775、ファイル 0664）
  use フォルダ [--system]
      tsubura と tsubura-data が使うインストールをそのフォルダにします。ふつうはこのユーザー
      だけ、--system を付けるとこのPCのすべてのユーザーが対象です
  roster import ファイル [--encoding utf-8|cp932]
      名簿を表計算ソフトの CSV（番号、生まれ年、名前[、ふりがな、状態]）で置き換えます。
      1 行でも誤りがあれば何も書きません。前の名簿は 新名簿.txt.日付-時刻.bak として残ります
  roster export [--encoding utf-8|cp932]
      名簿を、roster import が読める CSV で書き出します
  summary [--now YYYY-MM-DDTHH:MM:SS] [--headings ja|en]
      レベルごと・生徒ごとの回数、ポイント、ベストタイムをタブ区切りで書き出します
  ranking --level L --view time|total|today --student S [--grade-filter 学年] [--now ...]
      レベル L のランキングを、生徒 S の画面に出るとおりに書き出します
  report --student S --levels L1,L2,... [--grade-filter 学年] [--points-order total|today] [--now ...]
         [--pdf ファイル]
      生徒 S の成績表の、各レベルの欄の数字を書き出します。--pdf を付けると、印刷されるとおりの
      ページをそのファイルにも書きます
  export [--encoding utf-8|cp932] [--headings ja|en]
      記録されたすべての練習を CSV で書き出します
  check [--now ...]
      インストールのファイルを確かめます。問題があれば終了ステータスは 1 です
  results remove N --student S --level L
      成績ファイルのレコード N が生徒 S・レベル L のもの（check の表示のとおり）なら、ファイルの
      控え（成績累積データ.dat.日付-時刻.bak）を隣に作ってから消します。別のレコードなら
      何も消さず、ステータスは 1 です

summary と export の見出しは日本語です。--headings en を付けると、以前の英語の見出し
（record,date,time,...）になります。この説明とコマンドラインについてのメッセージは、
日本語のロケール（LANG=ja_JP.UTF-8 など）では日本語、それ以外では英語です。

終了ステータス: 0 完了、1 check が問題を見つけた、または init、roster import、results remove が
何も書かなかった、2 使い方の誤り、3 ファイルを読めない・書けない
</translation>
    </message>
</context>
</TS>
