/*
 * A splash window laid out on a 9000×6000 design grid. load shows it, seeds the random source,
 * sets the date label and the season colour, and starts a single-shot 100 ms timer. When the timer
 * fires, startUp runs the start-up routine over the shared state, hands over to the navigator's
 * name selection window, and closes the splash. The delay lets the splash paint before the
 * start-up work takes the event loop.
 */
#include "shell/windows/Firstfrm.h"

#include <QPainter>
#include <QScreen>

#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/qt_services.h"
#include "platform/random_source.h"
#include "platform/window_kit.h"
#include "shell/calendar.h"
#include "shell/navigator.h"
#include "shell/shared_state.h"
#include "shell/start_up.h"

namespace tsubura {

Firstfrm::Firstfrm(SharedState &state, Platform &platform, Navigator &navigator, QString programDir)
    : ScaledForm(9000, 6000), state_(state), platform_(platform), navigator_(navigator), programDir_(std::move(programDir)) {
    setObjectName(QStringLiteral("Firstfrm"));
    setWindowTitle(QStringLiteral("ツブラ"));
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);

    label5_ = addLabel(*this, this, QStringLiteral("Label5"), {600, 4700, 7800, 600},
                       {.points = 20, .bold = true, .alignment = Qt::AlignCenter, .text = QColor(0, 64, 64)});

    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(100);
    timer1_->setSingleShot(true);
    connect(timer1_, &QTimer::timeout, this, [this] { startUp(); });
}

void Firstfrm::load() {
    // Without a window manager nothing else would place it: it would open in the top left corner.
    if (const QScreen *s = screen()) move(s->availableGeometry().center() - rect().center());
    show();
    // This first event run lets the bare window appear before the clock is read.
    letEventsRun();
    const QDateTime now = platform_.clock.now();
    // The seed is the whole seconds since midnight: at 09:30:15.500 it is 32400 + 1800 + 15 =
    // 34215.
    platform_.random.seed(std::uint32_t(now.time().msecsSinceStartOfDay() / 1000));
    label5_->setText(dateLabelText(now.date()));
    state_.seasonColour = seasonColourFor(now.date().month());
    // The second show and event run let the date text paint before the timer is armed.
    show();
    letEventsRun();
    timer1_->start();
}

void Firstfrm::startUp() {
    timer1_->stop();
    if (const std::optional<StartUpError> error = runStartUp(state_, programDir_)) {
        // The heading, the path of the file that stopped start-up and the reason each take their
        // own line.
        reportAndEnd(platform_, QStringLiteral("ツブラを始められません。\n\n") + error->path + QStringLiteral("\n") +
                                error->message);
    }
    navigator_.showNameSelection();
    close();
}

void Firstfrm::paintEvent(QPaintEvent *) {
    // The splash picture: a card of red dots under the program's name.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(255, 250, 230));
    sky.setColorAt(1, QColor(255, 220, 180));
    p.fillRect(rect(), sky);

    // The card is given in design units, and scaled maps it to the window's current size, so the
    // picture follows the window's scale.
    const QRect card = scaled(QRect(2400, 500, 4200, 2600));
    p.setPen(QPen(QColor(120, 80, 40), 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, card.height() / 12.0, card.height() / 12.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 0, 0));
    // The dots are placed by fractions of the card's width and height, with a radius of one
    // fourteenth of its height; the corners are rounded by one twelfth of it.
    const double r = card.height() / 14.0;
    const QPointF dots[] = {{0.2, 0.3}, {0.45, 0.22}, {0.75, 0.35}, {0.3, 0.62}, {0.58, 0.55}, {0.82, 0.72}, {0.5, 0.82}};
    for (const QPointF &d : dots) p.drawEllipse(QPointF(card.left() + d.x() * card.width(), card.top() + d.y() * card.height()), r, r);

    QFont title = designFont(kGothic, true);
    // The 72 is passed through the canvas, so the title's pixel size follows the same scale as the
    // card.
    title.setPixelSize(canvas().pixelSize(72));
    p.setFont(title);
    p.setPen(QColor(160, 0, 0));
    p.drawText(scaled(QRect(0, 3200, 9000, 1400)), Qt::AlignCenter, QStringLiteral("ツブラ"));
}

}  // namespace tsubura
