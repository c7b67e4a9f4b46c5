#include "platform/window_kit.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tsubura
