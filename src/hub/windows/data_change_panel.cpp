/*
 * Builds the data-change panel on the form: a boxed pale-yellow frame holding a caption and
 * password field, a second caption, two tool buttons and a back button. The pointers come back in
 * a DataChangePanel for the caller to connect. Every widget is a child of the frame and is placed
 * in form units through ScaledForm. The panel starts hidden.
 */
#include "hub/windows/data_change_panel.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/fonts.h"
#include "platform/scaled_form.h"
#include "platform/window_kit.h"

namespace tsubura {

DataChangePanel buildDataChangePanel(ScaledForm &form) {
    DataChangePanel d;
    auto *frame = new QFrame(&form);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);
    d.panel = frame;
    d.panel->setObjectName(QStringLiteral("Picture8"));
    setColours(d.panel, QColor(255, 255, 224));
    form.place(d.panel, 8880, 1320, 6360, 2760);

    const TextStyle caption{.family = kPGothic, .points = 11, .bold = true};
    const TextStyle button{.family = kPGothic, .points = 11};
    addLabel(form, d.panel, QStringLiteral("Label19"), {240, 120, 5880, 360}, caption, QStringLiteral("データ変更パスワード"));
    d.password = new QLineEdit(d.panel);
    d.password->setObjectName(QStringLiteral("Text2"));
    // The typed password is echoed as masked characters.
    d.password->setEchoMode(QLineEdit::Password);
    form.place(d.password, 240, 540, 3600, 420, 12);
    addLabel(form, d.panel, QStringLiteral("Label20"), {240, 1080, 5880, 360}, caption, QStringLiteral("KeyPassの場所"));
    // tools[0] and tools[1] sit side by side on one row; the back button sits below them at the
    // right.
    d.tools[0] = addButton(form, d.panel, QStringLiteral("Command9_0"), QStringLiteral("データ変更"), {240, 1620, 2040, 480},
                           button);
    d.tools[1] = addButton(form, d.panel, QStringLiteral("Command9_1"), QStringLiteral("合格タイムデータ変更"),
                           {2400, 1620, 3720, 480}, button);
    d.back = addButton(form, d.panel, QStringLiteral("Command10"), QStringLiteral("戻る"), {4440, 2220, 1680, 420}, button);

    d.panel->hide();
    return d;
}

}  // namespace tsubura
