#include "platform/fonts.h"

namespace tsubura {

void installFontSubstitutions() {
    // The IPA fonts have no bold face: the font engine thickens the strokes instead, but by
    // default only below 64 pixels, so the large bold lines of a 1920 × 1080 screen came out thin.
    qputenv("QT_NO_SYNTHESIZED_BOLD_LIMIT", "1");
    for (const FontStandIn &font : kFontStandIns) QFont::insertSubstitution(font.family, font.ipaFamily);
}

}  // namespace tsubura
