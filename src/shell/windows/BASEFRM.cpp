/*
 * A frameless, always-on-top waiting window with one centred line of text. It is shown without
 * taking activation from the window behind it, and it deletes itself when closed.
 */
#include "shell/windows/BASEFRM.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/fonts.h"
#include "platform/qt_services.h"
#include "platform/scaled_form.h"

namespace tsubura {

BASEFRM::BASEFRM() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("BASEFRM"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setColours(this, QColor(0, 64, 64), Qt::white);
    label19_ = new QLabel(QStringLiteral("Just a moment, please."), this);
    label19_->setObjectName(QStringLiteral("Label19"));
    label19_->setAlignment(Qt::AlignCenter);
    QFont font = designFont(kPGothic);
    font.setPixelSize(32);
    label19_->setFont(font);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label19_);
    resize(480, 120);
}

void BASEFRM::showNow() {
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centred on the primary screen's available area; with no screen it keeps its position.
        move(area.center() - rect().center());
    }
    show();
    raise();
    // Events are run at once, so the window paints before control goes back to the caller.
    letEventsRun();
}

}  // namespace tsubura
