#include <QCoreApplication>
#include <QFontDatabase>

#include "platform/fonts.h"

namespace tsubura {

void installFontSubstitutions() {
    // A Japanese Windows has the fonts the windows were designed with; others (and Wine) get the
    // IPA fonts installed beside the program, for this program only.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/");
    // As on Linux: the IPA fonts' bold is drawn thicker by the font engine, by default only below
    // 64 pixels.
    qputenv("QT_NO_SYNTHESIZED_BOLD_LIMIT", "1");
    for (const FontStandIn &font : kFontStandIns) {
        if (QFontDatabase::hasFamily(font.family)) continue;
        QFontDatabase::addApplicationFont(folder + QLatin1String(font.ipaFile));
        QFont::insertSubstitution(font.family, font.ipaFamily);
    }
}

}  // namespace tsubura
