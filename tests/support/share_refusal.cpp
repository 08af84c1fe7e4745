/*
 * Opens a connection while the probe tells NFS for every path, and returns the refusal. The probe
 * is emptied straight afterwards, so later opens do not get that answer.
 */
#include <support/share_refusal.h>

#include <db/journal_decision.h>

#include <gtest/gtest.h>

namespace dovra::test {

db::Status shareRefusal(const db::ConnectionOptions& options) {
    db::setFileSystemProbe([](const QString&) { return db::kNfsFileSystem; });
    db::Connection overTheNetwork;
    const db::Status refusal = overTheNetwork.open(options);
    db::setFileSystemProbe({});
    EXPECT_TRUE(db::isNetworkRefusal(refusal)) << refusal.description().toStdString();
    return refusal;
}

} // namespace dovra::test
