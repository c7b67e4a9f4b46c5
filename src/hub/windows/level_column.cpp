/*
 * Builds one level column inside `area` at `left`: a number and title row, a start button with a
 * hidden box in the same place, today and total headers with their figure lines, recent and target
 * lines, and the run list. It then writes the level's fixed texts. Every object name carries the
 * level through `indexed`. Positions are form units relative to the column's own panel. The caller
 * fills the figure lines and the list later.
 */
#include "hub/windows/level_column.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/fonts.h"
#include "platform/window_kit.h"
#include "platform/scaled_form.h"

namespace tsubura {
namespace {

// Integer division: the number label takes a fifth of the column's width and the title the rest.
constexpr int kNumberWidth = kColumnWidth / 5;  // 20% of the column, the title the rest
constexpr int kHalf = kColumnWidth / 2;

// The column's names carry the level: Label1_3, Command4_3, ...
QString indexed(const char *name, int level) { return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(level); }

}  // namespace

LevelColumn buildLevelColumn(ScaledForm &form, QWidget *area, int level, const QString &levelName, int left) {
    LevelColumn c;
    c.carrier = addPanel(form, area, indexed("Column", level), {left, 0, kColumnWidth, kColumnHeight});

    c.number = addLabel(form, c.carrier, indexed("Label1", level), {0, 0, kNumberWidth, 480},
                        {.points = 16, .bold = true, .alignment = Qt::AlignCenter, .background = QColor(0, 96, 96),
                         .text = Qt::white});
    c.title = addLabel(form, c.carrier, indexed("Label3", level), {kNumberWidth, 0, kColumnWidth - kNumberWidth, 480},
                       {.family = kPGothic, .points = 13, .bold = true, .alignment = Qt::AlignCenter,
                        .background = QColor(0, 128, 128), .text = QColor(255, 255, 0)});
    c.title->setCursor(Qt::PointingHandCursor);

    c.start = addButton(form, c.carrier, indexed("Command4", level), QString(), {0, 540, kColumnWidth, 600},
                        {.family = kPGothic, .points = 15, .bold = true});
    c.start->setToolTip(QStringLiteral("クリックしてスタートします。番号を押してもよろしい"));

    // The overuse box occupies exactly the start button's rectangle. It is read-only, never takes
    // focus, shows red text on pale yellow, and starts hidden.
    c.overuse = new QLineEdit(c.carrier);
    c.overuse->setObjectName(indexed("Text1", level));
    c.overuse->setReadOnly(true);
    c.overuse->setFocusPolicy(Qt::NoFocus);
    c.overuse->setAlignment(Qt::AlignCenter);
    c.overuse->setFont(designFont(kGothic, true));
    setColours(c.overuse, QColor(255, 255, 192), QColor(220, 0, 0));
    form.place(c.overuse, 0, 540, kColumnWidth, 600, 15);
    c.overuse->hide();

    const TextStyle centred{.family = kPGothic, .points = 9, .alignment = Qt::AlignCenter};
    const TextStyle figures{.family = kPGothic, .points = 10.5, .alignment = Qt::AlignCenter};
    const TextStyle line{.family = kPGothic, .points = 9.75};
    // The header row and the figure row below it are split into halves: today's on the left, the
    // total's on the right.
    c.todayHeader = addLabel(form, c.carrier, indexed("Label9", level), {0, 1200, kHalf, 270}, centred);
    c.totalHeader = addLabel(form, c.carrier, indexed("Label10", level), {kHalf, 1200, kHalf, 270}, centred);
    c.todayLine = addLabel(form, c.carrier, indexed("Label14", level), {0, 1470, kHalf, 300}, figures);
    c.totalLine = addLabel(form, c.carrier, indexed("Label15", level), {kHalf, 1470, kHalf, 300}, figures);
    c.recentLine = addLabel(form, c.carrier, indexed("Label8", level), {0, 1800, kColumnWidth, 300}, line);
    c.targetLine = addLabel(form, c.carrier, indexed("Label7", level), {0, 2130, kColumnWidth, 300}, line);

    // The list fills the column from 2490 down to kColumnHeight.
    c.list = addList(form, c.carrier, indexed("List5", level), {0, 2490, kColumnWidth, kColumnHeight - 2490},
                     {.points = 10});
    c.list->setFocusPolicy(Qt::NoFocus);
    c.list->setUniformItemSizes(true);  // one font, one line each: lays out 2000 lines at once
    // A line wider than the column gets no horizontal scroll bar.
    c.list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form.place(c.list, 0, 2490, kColumnWidth, kColumnHeight - 2490, 10);

    c.title->setText(levelName);
    c.title->setToolTip(levelName);
    // The & makes the level's digit the button's mnemonic. From level 10 on, only the first digit
    // serves, so level 12 answers to 1.
    c.start->setText(QStringLiteral("ｽﾀｰﾄ(&%1)").arg(level));
    // Both headers show only the level number.
    c.todayHeader->setText(QString::number(level));
    c.totalHeader->setText(QString::number(level));
    c.number->setText(QString::number(level));
    return c;
}

}  // namespace tsubura
