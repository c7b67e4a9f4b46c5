#include "teacher/column_explanation.h"

#include <QStringList>

namespace tsubura {

QString columnExplanation(int column) {
    // The spaces are part of the texts: they indent the lines under their heading.
    static const QStringList kTexts[] = {
        {},
        {QStringLiteral("合格基準タイム"), QStringLiteral("　大部分の人ががんばったら出せそうなタイムにしてください")},
        {QStringLiteral("合格最低ラインタイム"), QStringLiteral("  この５倍が時間切れになります")},
        {QStringLiteral("目標ポイント"), QStringLiteral("　　 目標ポイント")},
        {QStringLiteral("目標回数"), QStringLiteral("　　 目標回数")},
        {QStringLiteral("ポイント倍率"), QStringLiteral("  ポイントを何倍にして加算するか"),
         QStringLiteral("  むずかしいレベルや生徒のいやがるレベルは高くしてください")},
        {QStringLiteral("やりすぎ禁止回数"), QStringLiteral("  何回やったらやりすぎ禁止にするか"), QStringLiteral("  ")},
        {QStringLiteral("やりすぎ禁止ポイント"), QStringLiteral("  何ポイントとったらやりすぎ禁止にするか"), QStringLiteral(" ")},
        {QStringLiteral("合格判定をする日数"), QStringLiteral("　何日前からのポイントを有効にするか")},
        // The over-use period counts days the same way as the pass period.
        {QStringLiteral("やりすぎ判定をする日数"), QStringLiteral("　何日前からのポイントを有効にするか")},
    };
    if (column < 1 || column >= int(std::size(kTexts))) return {};
    return kTexts[column].join(QLatin1Char('\n'));
}

}  // namespace tsubura
