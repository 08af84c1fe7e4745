#include <QImage>
#include <gtest/gtest.h>

namespace {

// The register's windows show each row by its state's picture, in both sizes of its views.
TEST(ImagenesDeUsuarios, CadaEstadoTieneSuFila) {
    for (const char* estado : {"EMPLEADO", "USUARIO", "BAJA"}) {
        for (const int size : {16, 32}) {
            const QImage imagen(
                QStringLiteral(":/dovra/access/filas/%1_%2.png").arg(QLatin1String(estado)).arg(size));
            EXPECT_EQ(imagen.size(), QSize(size, size)) << estado << " " << size;
        }
    }
}

} // namespace
