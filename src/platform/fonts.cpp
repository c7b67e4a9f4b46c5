/*
 * Builds a QFont of a family with only bold and italic set.
 */
#include "platform/fonts.h"

namespace tsubura {

QFont designFont(const QString &family, bool bold, bool italic) {
    QFont font(family);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

}  // namespace tsubura
