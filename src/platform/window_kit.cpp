/*
 * Creates a window's labels, panels, buttons and lists. Each control gets its object name, and its
 * font and colours from a TextStyle, before it is handed to the ScaledForm with its design
 * rectangle and point size. The shared template does this for text controls. Panels take only a
 * background colour and are placed only when given a rectangle.
 */
#include "platform/window_kit.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/scaled_form.h"

namespace tsubura {

namespace {

template <typename Control>
Control *placed(ScaledForm &form, Control *control, const QString &name, const QRect &design, const TextStyle &style) {
    control->setObjectName(name);
    QFont font = control->font();  // the parent's size until the form scales its own
    // An empty family keeps the inherited face. Bold and italic are always set, so a style's false
    // clears a bold or italic the parent gave.
    if (!style.family.isEmpty()) font.setFamily(style.family);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    control->setFont(font);
    setColours(control, style.background, style.text);
    form.place(control, design.left(), design.top(), design.width(), design.height(), style.points);
    return control;
}

}  // namespace

QLabel *addLabel(ScaledForm &form, QWidget *parent, const QString &name, const QRect &design, const TextStyle &style,
                 const QString &text) {
    auto *label = placed(form, new QLabel(text, parent), name, design, style);
    label->setAlignment(style.alignment);
    return label;
}

QWidget *addPanel(ScaledForm &form, QWidget *parent, const QString &name, const QRect &design, const QColor &background) {
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    setColours(panel, background);
    // A null rectangle leaves the panel out of the form's placing, so its size and position are up
    // to the caller.
    if (!design.isNull()) form.place(panel, design.left(), design.top(), design.width(), design.height());
    return panel;
}

QPushButton *addButton(ScaledForm &form, QWidget *parent, const QString &name, const QString &caption,
                       const QRect &design, const TextStyle &style) {
    auto *button = placed(form, new QPushButton(caption, parent), name, design, style);
    // Enter presses the focused button as Space does, in a window as in a dialog.
    button->setAutoDefault(true);
    return button;
}

QListWidget *addList(ScaledForm &form, QWidget *parent, const QString &name, const QRect &design, const TextStyle &style) {
    return placed(form, new QListWidget(parent), name, design, style);
}

}  // namespace tsubura
