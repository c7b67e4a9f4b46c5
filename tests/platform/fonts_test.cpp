#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include "platform/fonts.h"

namespace tsubura {
namespace {

// The test main installs the substitutions, as the programs do.
TEST(Fonts, EachFontTheWindowsNameIsThereOrItsIpaFontStandsIn) {
    for (const FontStandIn &font : kFontStandIns) {
        const QFontInfo info(designFont(font.family));
        if (QFontDatabase::hasFamily(font.family) && QFont::substitutes(font.family).isEmpty()) {
            EXPECT_EQ(info.family().toStdString(), font.family.toStdString());  // a Japanese Windows
        } else {
            EXPECT_EQ(info.family().toStdString(), font.ipaFamily.toStdString()) << font.family.toStdString();
        }
    }
}

}  // namespace
}  // namespace tsubura
