// The way out from the side list while another workstation's long write holds the database: a click on the
// "Salir" group still offers leaving and logging off, as the full read shows them (captions, order,
// pictures), tells the lock once, and each of them ends the session or the program; once the write has ended
// the group is read in full again. A write that lets readers in changes nothing of it.
#include "principal_fixture.h"
#include <db/busy_wait.h>
#include <db/connection.h>
#include <foundation/database_texts.h>
#include <foundation/login.h>
#include <shell/imagenes.h>
#include <shell/principal.h>
#include <support/deferred_deletes.h>
#include <support/held_write.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <tuple>
#include <utility>

using namespace dovra;

namespace {

// What the side list shows of an item: its code, caption and tooltip, and its picture.
struct ShownItem {
    QString code;
    QString caption;
    QString tooltip;
    QImage picture;

    bool operator==(const ShownItem&) const = default;
};

void PrintTo(const ShownItem& item, std::ostream* out) {
    *out << item.code.toStdString() << ':' << item.caption.toStdString() << ':' << item.tooltip.toStdString()
         << (item.picture.isNull() ? ":no picture" : "");
}

const QString kLogOffCaption = QStringLiteral("Cerrar sesión");
const QString kExitCaption = QStringLiteral("Salir de la aplicación");

class SideListUnderAWrite : public test::PrincipalTest {
protected:
    void SetUp() override {
        PrincipalTest::SetUp();
        // Another workstation that reached the file over a share: from then on every workstation works with
        // the rollback journal, where a write of the exclusive kind keeps every reader out.
        db::ConnectionOptions options = database.options();
        options.journalMode = db::JournalMode::Network;
        ASSERT_TRUE(other.open(options).ok());
    }

    void TearDown() override {
        releaseTheWrite();
        PrincipalTest::TearDown();
    }

    void holdTheWrite(test::WriteKind kind) {
        held = test::holdWrite(other, kind).ok();
        ASSERT_TRUE(held);
    }

    void releaseTheWrite() {
        if (std::exchange(held, false)) {
            test::releaseWrite(other);
        }
    }

    // A real click on the picture of the "Salir" group.
    void clickTheWayOut(Principal& principal) {
        const qsizetype place = groups(principal).indexOf(QStringLiteral("SAL"));
        ASSERT_GE(place, 0) << "the group is offered";
        QTest::mouseClick(principal.imgMenu[std::size_t(place)], Qt::LeftButton);
    }

    static QList<ShownItem> shownItems(const Principal& principal) {
        QList<ShownItem> items;
        const QListWidget& list = *principal.lvwSecundario;
        for (int row = 0; row < list.count(); ++row) {
            const QListWidgetItem& item = *list.item(row);
            items.append({item.data(Qt::UserRole).toString(), item.text(), item.toolTip(),
                          item.icon().pixmap(list.iconSize()).toImage()});
        }
        return items;
    }

    // A real click in the middle of the side list's item of a code.
    static void clickItem(Principal& principal, const QString& code) {
        QListWidget& list = *principal.lvwSecundario;
        for (int row = 0; row < list.count(); ++row) {
            if (list.item(row)->data(Qt::UserRole).toString() == code) {
                const QPoint middle = list.visualItemRect(list.item(row)).center();
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, middle);
                return;
            }
        }
        ADD_FAILURE() << code.toStdString() << " is not listed";
    }

    db::Connection other;
    bool held = false;
};

// A road out, and what is left after it.
struct WayOut {
    const char* name;
    const char* code;
    bool loginShown;
    int programEnded;
};

void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

class WayOutUnderAWrite : public SideListUnderAWrite,
                          public testing::WithParamInterface<std::tuple<WayOut, test::WriteKind>> {};

TEST_P(WayOutUnderAWrite, IsOfferedAsReadWithTheLockToldOnceAndRuns) {
    const auto& [way, kind] = GetParam();
    Principal& principal = logIn(QStringLiteral("jlopez"), QStringLiteral("empleado"));
    ASSERT_NO_FATAL_FAILURE(clickTheWayOut(principal));
    const QList<ShownItem> read = shownItems(principal);
    ASSERT_EQ(read.size(), 2) << "the full read";
    EXPECT_EQ(read[0].code, QStringLiteral("SAL_CER"));
    EXPECT_EQ(read[0].caption, kLogOffCaption);
    EXPECT_EQ(read[1].code, QStringLiteral("SAL_APL"));
    EXPECT_EQ(read[1].caption, kExitCaption);
    for (const ShownItem& item : read) {
        EXPECT_EQ(item.picture,
                  Imagenes::funcionalidad(item.code).pixmap(principal.lvwSecundario->iconSize()).toImage())
            << item.code.toStdString();
    }
    const qsizetype before = responder.messages().size();

    ASSERT_NO_FATAL_FAILURE(holdTheWrite(kind));
    ASSERT_NO_FATAL_FAILURE(clickTheWayOut(principal));

    EXPECT_EQ(shownItems(principal), read) << "offered as the full read shows them";
    EXPECT_EQ(responder.messages().mid(before),
              kind == test::WriteKind::Exclusive ? QStringList{DatabaseTexts::lockConflict()} : QStringList{})
        << "the lock told once, where it kept the read out";

    clickItem(principal, QString::fromLatin1(way.code));
    test::flushDeferredDeletes();
    QCoreApplication::processEvents();

    EXPECT_EQ(Principal::cargado(), nullptr) << "the session ended";
    EXPECT_EQ(Login::cargado() && Login::cargado()->isVisible(), way.loginShown);
    EXPECT_EQ(programEnded, way.programEnded);
}

INSTANTIATE_TEST_SUITE_P(SideList, WayOutUnderAWrite,
                         testing::Combine(testing::Values(WayOut{"LogOff", "SAL_CER", true, 0},
                                                          WayOut{"Exit", "SAL_APL", false, 1}),
                                          testing::ValuesIn(test::kWriteKinds)),
                         [](const testing::TestParamInfo<std::tuple<WayOut, test::WriteKind>>& info) {
                             return std::string(std::get<WayOut>(info.param).name) +
                                    test::nameOf(std::get<test::WriteKind>(info.param));
                         });

// Once the write has ended the group is read again in full: a caption changed in the catalogue since the
// login shows, with nothing told.
class GroupAfterAWrite : public SideListUnderAWrite, public testing::WithParamInterface<test::WriteKind> {};

TEST_P(GroupAfterAWrite, IsReadInFullAgain) {
    Principal& principal = logIn(QStringLiteral("jlopez"), QStringLiteral("empleado"));
    ASSERT_NO_FATAL_FAILURE(holdTheWrite(GetParam()));
    ASSERT_NO_FATAL_FAILURE(clickTheWayOut(principal));
    releaseTheWrite();
    const qsizetype before = responder.messages().size();
    execute(QStringLiteral("UPDATE ACCFUN SET FUNCDES = 'Cerrar la sesión' WHERE FUN1COD = 'SAL_CER'"));

    ASSERT_NO_FATAL_FAILURE(clickTheWayOut(principal));

    const QList<ShownItem> items = shownItems(principal);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].caption, QStringLiteral("Cerrar la sesión"));
    EXPECT_EQ(items[1].caption, kExitCaption);
    EXPECT_EQ(responder.messages().mid(before), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(SideList, GroupAfterAWrite, testing::ValuesIn(test::kWriteKinds),
                         [](const testing::TestParamInfo<test::WriteKind>& info) {
                             return std::string(test::nameOf(info.param));
                         });

// A resize lays the panels out and reads the selected group again once it has been handled. Where another
// workstation's write keeps that read out, it waits for nothing and tells nothing (the user asked nothing of
// the file): the rows shown stay. Once the write has ended, a resize and a click read the group in full.
class ResizeUnderAWrite : public SideListUnderAWrite, public testing::WithParamInterface<test::WriteKind> {};

TEST_P(ResizeUnderAWrite, KeepsTheRowsShownAndWaitsForNothing) {
    Principal& principal = logIn(QStringLiteral("jlopez"), QStringLiteral("empleado"));
    ASSERT_NO_FATAL_FAILURE(clickTheWayOut(principal));
    const QList<ShownItem> read = shownItems(principal);
    ASSERT_EQ(read.size(), 2) << "the full read";
    const qsizetype before = responder.messages().size();
    const int waits = db::BusyWait::waitsRunOut();
    ASSERT_NO_FATAL_FAILURE(holdTheWrite(GetParam()));

    for (const QSize size : {QSize(700, 520), QSize(1100, 800), QSize(640, 480), QSize(900, 660)}) {
        principal.resize(size);
        EXPECT_EQ(responder.messages().mid(before), QStringList{}) << "nothing told inside the resize";
        QCoreApplication::processEvents();
    }
    principal.showMaximized();
    QCoreApplication::processEvents();
    principal.showNormal();
    QCoreApplication::processEvents();

    EXPECT_EQ(shownItems(principal), read) << "the rows shown stay";
    EXPECT_EQ(responder.messages().mid(before), QStringList{}) << "nothing told";
    EXPECT_EQ(db::BusyWait::waitsRunOut(), waits) << "no wait for the write ran out";

    releaseTheWrite();
    execute(QStringLiteral("UPDATE ACCFUN SET FUNCDES = 'Cerrar la sesión' WHERE FUN1COD = 'SAL_CER'"));
    principal.resize(820, 600);
    QCoreApplication::processEvents();
    ASSERT_EQ(principal.lvwSecundario->count(), 2);
    EXPECT_EQ(principal.lvwSecundario->item(0)->text(), QStringLiteral("Cerrar la sesión"))
        << "a resize on a free file reads the group again";
    execute(QStringLiteral("UPDATE ACCFUN SET FUNCDES = 'Cerrar sesión' WHERE FUN1COD = 'SAL_CER'"));
    ASSERT_NO_FATAL_FAILURE(clickTheWayOut(principal));
    EXPECT_EQ(shownItems(principal), read) << "a click reads the group in full";
    EXPECT_EQ(responder.messages().mid(before), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(SideList, ResizeUnderAWrite, testing::ValuesIn(test::kWriteKinds),
                         [](const testing::TestParamInfo<test::WriteKind>& info) {
                             return std::string(test::nameOf(info.param));
                         });

// A read that fails otherwise than at another's write lists nothing and tells its own failure, as ever.
TEST_F(SideListUnderAWrite, AnotherFailureListsNothing) {
    Principal& principal = logIn(QStringLiteral("jlopez"), QStringLiteral("empleado"));
    const qsizetype before = responder.messages().size();
    execute(QStringLiteral("ALTER TABLE ACCPYF RENAME TO ACCPYF_APARTE"));

    ASSERT_NO_FATAL_FAILURE(clickTheWayOut(principal));

    EXPECT_EQ(principal.lvwSecundario->count(), 0);
    EXPECT_EQ(responder.messages().mid(before),
              QStringList{QStringLiteral("Error inesperado. Se ha producido un error al cargar el menú "
                                         "secundario. Compruebe la conexión con la base de datos.")});
    execute(QStringLiteral("ALTER TABLE ACCPYF_APARTE RENAME TO ACCPYF"));
}

} // namespace
