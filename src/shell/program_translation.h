#pragma once

#include <QString>

namespace tsubura {

// Installs the program's own translation (":/i18n/<program>_<language>.qm", built into the
// program) for the language of the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), so the texts
// written in English in the code come out in Japanese under a Japanese locale. False when the
// locale's language has no translation: the English texts stand.
bool installProgramTranslation(const QString &program);

}  // namespace tsubura
