#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSysInfo>
#include <memory>

#include "test_support.h"

namespace tsubura {
namespace {

TEST(SingleInstance, ASecondCopyIsRefusedUntilTheFirstHasEnded) {
    test::TempDir dir;
    const QString path = dir.path() + QStringLiteral("tsubura.lock");
    auto first = std::make_unique<SingleInstance>(path, 0);
    EXPECT_TRUE(first->acquired());
    EXPECT_FALSE(SingleInstance(path, 0).acquired());
    first.reset();
    EXPECT_TRUE(SingleInstance(path, 0).acquired());

    // A lock left behind by a copy that died is taken over.
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("999999\ntsubura\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    EXPECT_TRUE(SingleInstance(path, 0).acquired());
}

}  // namespace
}  // namespace tsubura
