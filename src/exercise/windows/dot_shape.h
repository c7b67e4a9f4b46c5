#pragma once

#include <QColor>
#include <QWidget>

namespace tsubura {

// A filled ellipse as large as the widget, the shape of one dot of a card.
class DotShape : public QWidget {
public:
    DotShape(QWidget *parent, const QColor &colour) : QWidget(parent), colour_(colour) {}

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor colour_;
};

}  // namespace tsubura
