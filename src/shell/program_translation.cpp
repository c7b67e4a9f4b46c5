#include "shell/program_translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace tsubura {

bool installProgramTranslation(const QString &program) {
    // Owned by the application, so it lives as long as the texts it translates.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale::system(), program, QStringLiteral("_"), QStringLiteral(":/i18n")) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

}  // namespace tsubura
