#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include "platform/fonts.h"

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace tsubura {

class ScaledForm;

// How a control's text looks. Sizes are in points on the design surface; 0 keeps the parent's,
// as an empty family keeps the parent's face.
struct TextStyle {
    QString family = kGothic;
    double points = 0;
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor background;  // invalid: the parent's shows through
    QColor text;        // invalid: the palette's
};

// The controls of a window, each placed at its design rectangle on `form` (which scales it with
// the window) under `parent`, named `name` so that tests find it.
QLabel *addLabel(ScaledForm &form, QWidget *parent, const QString &name, const QRect &design, const TextStyle &style,
                 const QString &text = QString());
QWidget *addPanel(ScaledForm &form, QWidget *parent, const QString &name, const QRect &design,
                  const QColor &background = QColor());
QPushButton *addButton(ScaledForm &form, QWidget *parent, const QString &name, const QString &caption,
                       const QRect &design, const TextStyle &style);
QListWidget *addList(ScaledForm &form, QWidget *parent, const QString &name, const QRect &design, const TextStyle &style);

}  // namespace tsubura
