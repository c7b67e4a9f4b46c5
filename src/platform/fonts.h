#pragma once

#include <QFont>
#include <QString>

namespace tsubura {

// The windows name the Windows fonts; where they are missing the IPA fonts stand in for them
// (IPAGothic is fixed-pitch, which the name list's columns need), and their bold stays bold at
// every size. On Windows the IPA fonts come from the `fonts` folder beside the program. Call it
// once the application object exists, before any text is drawn.
void installFontSubstitutions();

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kMincho = QStringLiteral("ＭＳ 明朝");

// A font the windows name and the IPA font that stands in for it.
struct FontStandIn {
    QString family;
    QString ipaFamily;
    const char *ipaFile;  // as Debian's fonts-ipafont packages name it
};
inline const FontStandIn kFontStandIns[] = {
    {kGothic, QStringLiteral("IPAGothic"), "ipag.ttf"},
    {kPGothic, QStringLiteral("IPAPGothic"), "ipagp.ttf"},
    {kMincho, QStringLiteral("IPAMincho"), "ipam.ttf"},
};

QFont designFont(const QString &family, bool bold = false, bool italic = false);

}  // namespace tsubura
