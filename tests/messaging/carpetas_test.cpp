/*
 * Checks which mail folders list a message, by calling CarpetaContieneMensaje on rows built in
 * memory, without a database. The first test tries each row against six folder keys for a given
 * user, with no search filter; the second keeps the row, folder and user fixed and varies the
 * filter. Both run through tables of cases and print the case's name on a failure, so one wrong
 * case does not hide the others.
 */
#include <messaging/fila_mensaje.h>

#include <gtest/gtest.h>

namespace dovra::test {
namespace {

using namespace Mensajeria;

// One row of a message from admin to mgarcia, seen by mgarcia (the recipient) or by admin (the sender),
// in each state the flags express, and the folders that list it.
TEST(CarpetasTest, EachFolderListsTheRowsItsTestAccepts) {
    struct Caso {
        const char* nombre;
        const char* usuario;
        FilaMensaje fila;
        QStringList carpetas; // among RA, MR, ME, MB, C7, C8
    };
    // The arguments are the sender's two flags, the folder, then the recipient's two flags:
    // fila("F", "", 7, "T", "") is a message filed in folder 7 that the recipient has binned.
    const auto fila = [](const char* bborRem, const char* bbofRem, qint32 carpeta, const char* bborDest,
                         const char* bbofDest) {
        FilaMensaje nueva;
        nueva.codigo = 1;
        nueva.remitente = QStringLiteral("admin");
        nueva.destinatario = QStringLiteral("mgarcia");
        nueva.papeleraRemitente = QString::fromLatin1(bborRem);
        nueva.eliminadoRemitente = QString::fromLatin1(bbofRem);
        nueva.carpeta = carpeta;
        nueva.papeleraDestinatario = QString::fromLatin1(bborDest);
        nueva.eliminadoDestinatario = QString::fromLatin1(bbofDest);
        return nueva;
    };
    // The folder belongs to the message, so filing it in 7 shows it in C7 to both parties and
    // takes it out of MR. The bin flag outranks the folder for the party who set it, and the
    // deletion flag outranks the bin: "T", "T" is listed nowhere.
    const Caso casos[] = {
        {"received", "mgarcia", fila("F", "", 0, "F", ""), {"RA", "MR"}},
        {"sent", "admin", fila("F", "", 0, "F", ""), {"RA", "ME"}},
        {"moved by a party, seen by the recipient", "mgarcia", fila("F", "", 7, "F", ""), {"RA", "C7"}},
        {"moved by a party, seen by the sender", "admin", fila("F", "", 7, "F", ""), {"RA", "C7"}},
        {"in the recipient's bin", "mgarcia", fila("F", "", 0, "T", ""), {"MB"}},
        {"in the recipient's bin, sender's view", "admin", fila("F", "", 0, "T", ""), {"RA", "ME"}},
        {"filed, then binned", "mgarcia", fila("F", "", 7, "T", ""), {"MB"}},
        {"deleted for good by the recipient", "mgarcia", fila("F", "", 0, "T", "T"), {}},
        {"deleted for good by the sender", "admin", fila("T", "T", 0, "F", ""), {}},
        {"a stranger", "jlopez", fila("F", "", 0, "F", ""), {}},
    };
    for (const Caso& caso : casos) {
        QStringList listan;
        // The keys are tried in the order the expected lists use, because comparing two
        // QStringLists depends on order.
        for (const char* clave : {"RA", "MR", "ME", "MB", "C7", "C8"}) {
            // The filter and the recipient list are both empty, so the answer rests on the row
            // alone.
            if (CarpetaContieneMensaje(caso.fila, QString::fromLatin1(clave),
                                       QString::fromLatin1(caso.usuario), {}, {})) {
                listan << QString::fromLatin1(clave);
            }
        }
        EXPECT_EQ(listan, caso.carpetas) << caso.nombre;
    }
}

TEST(CarpetasTest, FiltersNarrowByCodeAndWholeDays) {
    FilaMensaje fila;
    fila.remitente = QStringLiteral("admin");
    fila.destinatario = QStringLiteral("mgarcia");
    fila.papeleraDestinatario = QStringLiteral("F");
    // Half a minute before midnight: an upper bound of the 10th that meant the start of that day
    // would drop this row.
    fila.enviado = QStringLiteral("2025-03-10 23:59:30");
    fila.leido = QStringLiteral("2025-03-12 08:00:00");
    const QDate dia10(2025, 3, 10);
    const QDate dia11(2025, 3, 11);
    struct Caso {
        const char* nombre;
        FiltroBusqueda filtro;
        bool pasa;
    };
    // The filter's fields are sender, recipient, sent from, sent to, read from, read to; an empty
    // one does not narrow. "ADMIN" must match the row's "admin", so the sender is compared without
    // regard to case.
    const Caso casos[] = {
        {"no filter", {}, true},
        {"its sender", {QStringLiteral("ADMIN"), {}, {}, {}, {}, {}}, true},
        {"another sender", {QStringLiteral("jlopez"), {}, {}, {}, {}, {}}, false},
        {"a recipient it has", {{}, QStringLiteral("jlopez"), {}, {}, {}, {}}, true},
        {"a recipient it lacks", {{}, QStringLiteral("asanz"), {}, {}, {}, {}}, false},
        {"sent that very day, any hour", {{}, {}, dia10, dia10, {}, {}}, true},
        {"sent before the day", {{}, {}, dia11, {}, {}, {}}, false},
        {"read within the days", {{}, {}, {}, {}, dia11, QDate(2025, 3, 12)}, true},
        {"read after the bound", {{}, {}, {}, {}, {}, dia11}, false},
    };
    for (const Caso& caso : casos) {
        // jlopez is in the recipient list but is not the row's own destinatario, so the case that
        // filters by him passes only through this list.
        EXPECT_EQ(CarpetaContieneMensaje(fila, QStringLiteral("MR"), QStringLiteral("mgarcia"), caso.filtro,
                                         {QStringLiteral("mgarcia"), QStringLiteral("jlopez")}),
                  caso.pasa)
            << caso.nombre;
    }
    // The bound used next, the 10th, is earlier than the read time just cleared, so only the
    // missing time can make the row fail.
    fila.leido.clear();
    EXPECT_FALSE(CarpetaContieneMensaje(fila, QStringLiteral("MR"), QStringLiteral("mgarcia"),
                                        {{}, {}, {}, {}, dia10, {}}, {}))
        << "an unread row never passes a read bound";
}

} // namespace
} // namespace dovra::test
