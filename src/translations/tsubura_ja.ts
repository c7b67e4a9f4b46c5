<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>tsubura</name>
    <message>
        <source>tsubura (ツブラ) %1</source>
        <translation>ツブラ（tsubura）バージョン %1</translation>
    </message>
    <message>
        <source>
usage: tsubura [--installation DIR]

The dot-card drill. It starts on the installation that is the folder DIR (--installation), the
one whose program folder holds this executable, or the one named in
%1 or %2 (tsubura-data use DIR writes it).

  --installation DIR  start on the installation in folder DIR
  -h, --help          show this help and end
  -v, --version       show the version and end

A new installation is made with: tsubura-data init DIR
</source>
        <translation>
使い方: tsubura [--installation フォルダ]

ツブラのドリルを始めます。使うインストールは、次のうち最初に見つかったものです:
--installation で指定したフォルダ、この実行ファイルのあるプログラムフォルダのインストール、
%1 か %2 に書かれたフォルダ
（tsubura-data use フォルダ で書けます）。

  --installation フォルダ  そのフォルダのインストールで始めます
  -h, --help               この説明を表示して終わります
  -v, --version            バージョンを表示して終わります

新しい教室を作るには: tsubura-data init フォルダ
</translation>
    </message>
</context>
</TS>
