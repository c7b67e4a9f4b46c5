#include "hub/windows/report_panel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QListWidget>
#include <QStyledItemDelegate>

#include "platform/scaled_form.h"
#include "platform_fakes.h"

namespace tsubura {
namespace {

QString nameField(const QString &name) { return name + QString(20 - name.size(), QLatin1Char(' ')); }

// The other-students list is narrow; its lines end in the student number behind a 20-character
// name field, so a long name pushed the number out of sight.
TEST(ReportPanel, TheOtherStudentsListKeepsEveryNumberInView) {
    test::FakePlatform fake;
    ScaledForm form;
    form.resize(1024, 768);
    auto *panel = new ReportPanel(form, fake.platform, {}, {});
    const struct {
        QString line;
        QString number;
    } cases[] = {
        {QStringLiteral("中３ /  ") + nameField(QStringLiteral("長谷川　美由紀子　さくら組")) + QStringLiteral("/4999"),
         QStringLiteral("4999")},
        {QStringLiteral("小１ /  ") + nameField(QStringLiteral("Alexander Wolfgang")) + QStringLiteral("/12"), QStringLiteral("12")},
        {QStringLiteral(" /  ") + nameField(QStringLiteral("鈴木/一郎")) + QStringLiteral("/7"), QStringLiteral("7")},
    };
    QStringList lines;
    for (const auto &c : cases) lines << c.line;
    panel->fillOtherStudents(lines);
    panel->show();
    panel->showOtherStudents();

    auto *list = form.findChild<QListWidget *>(QStringLiteral("List2"));
    ASSERT_NE(list, nullptr);
    const auto *delegate = qobject_cast<QStyledItemDelegate *>(list->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QFontMetrics metrics(list->font());
    for (int row = 0; row < list->count(); ++row) {
        EXPECT_EQ(list->item(row)->text(), cases[row].line);  // what a selection is read from
        const QString shown = delegate->displayText(list->item(row)->text(), QLocale());
        // What fits beside the item's margins: the rest is cut off with an ellipsis.
        const QString visible = metrics.elidedText(shown, Qt::ElideRight, list->viewport()->width() - 8);
        EXPECT_TRUE(visible.contains(cases[row].number)) << visible.toStdString();
        EXPECT_TRUE(visible.startsWith(QStringLiteral("%1").arg(cases[row].number, 4))) << "aligned: " << visible.toStdString();
    }
    QDir().mkpath(QStringLiteral(TSUBURA_RENDER_DIR));
    EXPECT_TRUE(panel->grab().save(QStringLiteral(TSUBURA_RENDER_DIR) + "/report_panel_other_students.png"));
}

}  // namespace
}  // namespace tsubura
