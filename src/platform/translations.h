#pragma once

namespace tsubura {

// Qt's own texts (the print dialog, standard buttons) in Japanese, whatever the system's locale:
// the program speaks Japanese only. False when the system has no Japanese translation of Qt.
bool installJapaneseQtTranslation();

}  // namespace tsubura
