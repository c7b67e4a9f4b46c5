// The launcher beside the drill programs of an installation: lists every program folder next to
// its own folder that holds a program, and starts the chosen one. The drills start it with "001"
// when a student leaves; it then offers the way back in. An installed copy lives apart from the
// installations and is told which one with --installation DIR.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

#include "program_list.h"

namespace {

using launcher::Program;

class LauncherWindow : public QWidget {
public:
    explicit LauncherWindow(const QList<Program> &programs) : programs_(programs) {
        setWindowTitle(QStringLiteral("ランチャー"));
        auto *layout = new QVBoxLayout(this);
        auto *heading = new QLabel(QStringLiteral("やりたいプログラムを選んで Enter を押しなさい"), this);
        QFont font = heading->font();
        font.setPixelSize(24);
        heading->setFont(font);
        layout->addWidget(heading);
        list_ = new QListWidget(this);
        font.setPixelSize(32);
        list_->setFont(font);
        for (const Program &p : programs_) list_->addItem(p.title);
        if (!programs_.isEmpty()) list_->setCurrentRow(0);
        layout->addWidget(list_);
        auto *start = new QPushButton(QStringLiteral("スタート"), this);
        auto *quit = new QPushButton(QStringLiteral("おわり"), this);
        layout->addWidget(start);
        layout->addWidget(quit);
        connect(start, &QPushButton::clicked, this, [this] { startChosen(); });
        connect(list_, &QListWidget::itemActivated, this, [this] { startChosen(); });
        connect(quit, &QPushButton::clicked, this, &QWidget::close);
        resize(640, 480);
        list_->setFocus();
    }

private:
    void startChosen() {
        const int row = list_->currentRow();
        if (row < 0 || row >= programs_.size()) return;
        const Program &p = programs_[row];
        if (!QProcess::startDetached(p.path, p.arguments, QFileInfo(p.path).absolutePath())) {
            QMessageBox::warning(this, windowTitle(), QStringLiteral("起動できません: ") + p.path);
            return;
        }
        close();
    }

    QList<Program> programs_;
    QListWidget *list_;
};

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QDir own(QCoreApplication::applicationDirPath());
    QDir installation = own;
    installation.cdUp();
    QString ownFolder = own.dirName();
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype option = arguments.indexOf(QStringLiteral("--installation"));
    std::optional<QDir> installedPrograms;
    if (option > 0 && option + 1 < arguments.size()) {
        installation = QDir(arguments[option + 1]);
        ownFolder = QStringLiteral("起動");
#ifdef Q_OS_WIN
        installedPrograms = own;
#endif
    }
    LauncherWindow window(launcher::findPrograms(installation, ownFolder, installedPrograms));
    window.show();
    window.activateWindow();
    return app.exec();
}
