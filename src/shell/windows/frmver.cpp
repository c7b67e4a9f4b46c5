/*
 * Builds the modal version dialog on a ScaledForm whose children are placed in design coordinates:
 * a painted panel behind three black labels and an O.K. button. The constructor only lays things
 * out and leaves the labels empty; showEvent fills them through fillLines each time the dialog is
 * shown, taking the title from the shared state and the version from frmver's constants. Pressing
 * O.K. calls acknowledge, which accepts the dialog.
 */
#include "shell/windows/frmver.h"

#include <QPainter>
#include <QVBoxLayout>

#include "platform/fonts.h"
#include "platform/qt_services.h"
#include "platform/scaled_form.h"
#include "platform/window_kit.h"
#include "shell/shared_state.h"

namespace tsubura {

namespace {

// A rounded panel with a soft gradient and a few red dots, like the drill's cards.
class DecorativeShape : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Paints a vertical gradient inside a 2-pixel outline, then five dots; every size is derived
    // from the widget's own size, so the drawing follows the form's scaling.
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor(255, 255, 240));
        gradient.setColorAt(1, QColor(200, 240, 240));
        p.setBrush(gradient);
        p.setPen(QPen(QColor(0, 96, 96), 2));
        // The box is inset by one pixel on each side so the 2-pixel pen, which is centred on the
        // edge, is not clipped by the widget's bounds.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        // The corner radius is a tenth of the box height: a 200-pixel-tall panel gives a box 198
        // high and corners of 19.8.
        p.drawRoundedRect(box, box.height() / 10, box.height() / 10);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 0, 0));
        // Each dot's radius is 1/40 of the height, and the dots sit at 30%, 40%, 50%, 60% and 70%
        // of the width, 88% of the way down.
        const double r = height() / 40.0;
        for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(width() * (0.3 + 0.1 * i), height() * 0.88), r, r);
    }
};

}  // namespace

frmver::frmver(const SharedState &state, QWidget *parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("frmver"));
    setExactCaption(*this, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    setModal(true);
    // The dialog's contents come from one form sized in design units; the zero layout margins and
    // the fixed size make the dialog exactly as large as the form.
    form_ = new ScaledForm(4605, 4350, this);
    setColours(form_, QColor(0, 192, 192));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form_);
    setFixedSize(form_->size());

    auto *shape = new DecorativeShape(form_);
    shape->setObjectName(QStringLiteral("Shape1"));
    form_->place(shape, 180, 225, 4200, 3840);

    // Each label is forced to black text, whatever palette the form gives its children.
    const auto line = [this](const QString &name, const QRect &design, const TextStyle &style) {
        QLabel *l = addLabel(*form_, form_, name, design, style);
        QPalette palette = l->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(palette);
        return l;
    };
    label1_ = line(QStringLiteral("Label1"), {390, 720, 3840, 465}, {.points = 18, .alignment = Qt::AlignCenter});
    label2_ = line(QStringLiteral("Label2"), {390, 1200, 3840, 270}, {.points = 9, .alignment = Qt::AlignCenter});
    label4_ = line(QStringLiteral("Label4"), {510, 2130, 3480, 630},
                   {.family = kPGothic, .points = 24, .bold = true, .italic = true, .alignment = Qt::AlignCenter});

    command1_ = addButton(*form_, form_, QStringLiteral("Command1"), QStringLiteral("O.K."), {1260, 3375, 2085, 555},
                          {.family = kPGothic, .points = 20.25, .bold = true});
    // As the default button, O.K. is triggered by Enter.
    command1_->setDefault(true);
    connect(command1_, &QPushButton::clicked, this, [this] { acknowledge(); });
}

void frmver::fillLines() {
    label1_->setText(state_.programTitle);
    label2_->setText(QStringLiteral("Version%1.%2.%3").arg(kMajor).arg(kMinor).arg(kRevision));
    label4_->setText(QStringLiteral("Velmora21"));
}

// Runs the base handler first, then two letEventsRun calls, then fills the lines and focuses O.K.,
// so the texts are set again on every show.
void frmver::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    letEventsRun();
    letEventsRun();
    fillLines();
    command1_->setFocus();
}

}  // namespace tsubura
