#include "platform/fonts.h"

namespace tsubura {

void installFontSubstitutions() {
    // The IPA fonts have no bold face: the font engine thickens the strokes instead, but by
    // default only below 64 pixels, so the large bold lines of a 1920 × 1080 screen came out thin.
    qputenv("QT_NO_SYNTHESIZED_BOLD_LIMIT", "1");
    QFont::insertSubstitution(kGothic, QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(kPGothic, QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(kMincho, QStringLiteral("IPAMincho"));
}

QFont designFont(const QString &family, bool bold, bool italic) {
    QFont font(family);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

}  // namespace tsubura
