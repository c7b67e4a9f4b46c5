#include "platform/window_kit.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/scaled_form.h"

namespace tsubura {
namespace {

TEST(WindowKit, ControlsTakeTheirStyleAndKeepWhatItLeavesOpen) {
    ScaledForm form;
    form.setFont(QFont(QStringLiteral("DejaVu Serif"), 11));
    QLabel *label = addLabel(form, &form, QStringLiteral("Label1"), {150, 300, 1500, 600},
                             {.family = kMincho, .points = 24, .bold = true, .text = QColor(192, 0, 0)}, QStringLiteral("名前"));
    QPushButton *button = addButton(form, &form, QStringLiteral("Command1"), QStringLiteral("O.K."), {0, 0, 1500, 600},
                                    {.family = QString()});

    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Label1")), label);
    EXPECT_EQ(label->text(), QStringLiteral("名前"));
    EXPECT_EQ(label->geometry(), QRect(10, 20, 100, 40));  // 15 design units a pixel
    EXPECT_EQ(label->font().family(), kMincho);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    EXPECT_FALSE(label->autoFillBackground());  // no background: the parent's shows through

    // An empty family and no points: the parent's face and size.
    EXPECT_EQ(button->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(button->font().pointSize(), 11);
}

TEST(WindowKit, EnterPressesTheFocusedButtonOrOptionAsSpaceDoes) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        ScaledForm form;
        QPushButton *button =
            addButton(form, &form, QStringLiteral("Command1"), QStringLiteral("O.K."), {0, 0, 1500, 600}, {});
        auto *option = new QRadioButton(QStringLiteral("表示"), &form);
        int presses = 0;
        QObject::connect(button, &QPushButton::clicked, [&presses] { ++presses; });
        form.show();
        button->setFocus();
        QTest::keyClick(button, key);
        EXPECT_EQ(presses, 1);
        option->setFocus();
        QTest::keyClick(option, key);
        EXPECT_TRUE(option->isChecked());
    }
}

// The share of a label's pixels that are dark: how much ink its text takes.
double inkShare(QLabel *label) {
    const QImage image = label->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    return double(dark) / (image.width() * image.height());
}

// The IPA fonts have no bold face, so bold is drawn thicker by the font engine; the large lines
// (the typed answer, the result, 時間切れ, 新記録) pass 64 pixels on a 1920 × 1080 screen.
TEST(WindowKit, BoldTextStaysBoldOnEveryScreen) {
    for (const double points : {28.0, 36.0, 48.0}) {
        for (const QSize screen : {QSize(1024, 768), QSize(1920, 1080)}) {
            ScaledForm form;
            form.resize(screen);
            const auto line = [&](bool bold) {
                return addLabel(form, &form, QStringLiteral("Line"), {0, 0, 7680, 1440},
                                {.points = points, .bold = bold, .alignment = Qt::AlignCenter, .background = Qt::white,
                                 .text = Qt::black},
                                QStringLiteral("時間切れ"));
            };
            const double regular = inkShare(line(false));
            const double bold = inkShare(line(true));
            EXPECT_GT(bold, 1.3 * regular) << points << " pt on " << screen.width() << " × " << screen.height();
        }
    }
}

}  // namespace
}  // namespace tsubura
