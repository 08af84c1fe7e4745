#pragma once

#include <foundation/error_info.h>
#include <foundation/register_window.h>
#include <reports/propietario_informe.h>

#include <QDate>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QRadioButton;

namespace dovra {

struct Session;

// Widens each column of the list's report view that is narrower than its head, so no head is cut; the
// list scrolls sideways when they no longer fit.
void fitColumnsToHeads(RegisterList& lista);

// What the list of incidences to evaluate and the list of non-conformities share, each window declaring
// only its texts, filter and query: the fixed frame with its title band, the ten-column list, the command
// table (search, open the row, print, export, leave), the legend of kinds under the list and the report
// run with its print error, on a register window with its filter above the list. Both only read, through
// the main connection.
class ListaIncidenciasVentana : public RegisterWindow, public reports::PropietarioInforme {
public:
    // The window as the system knows it: its objectName, caption (also the band's title), help key and
    // the band's picture.
    struct Ventana {
        QString nombre;
        QString titulo;
        QString ayuda;
        QPixmap imagenTitulo;
    };
    // The texts of the command that opens the selected row: popup item, its caption, button, tool tip and
    // the button's picture.
    struct OrdenFila {
        const char* item;
        const char* titulo;
        const char* boton;
        const char* ayuda;
        const char* dibujo;
    };
    // What differs between the two command tables: the pictures' folder, the search button's tool tip,
    // the open command, the print item's caption and what search, open and export do.
    struct Ordenes {
        QString carpeta;
        const char* ayudaBuscar;
        OrdenFila abrir;
        const char* tituloImprimir;
        std::function<void()> buscar;
        std::function<void()> abrirFila;
        std::function<void()> exportar;
    };
    // One kind in the legend: the picture's objectName, the caption and the picture's file.
    struct Leyenda {
        const char* nombre;
        const char* texto;
        QString imagen;
    };

    // A frame's three options: their captions, the objectName pattern (%1 numbers them from 1) and the
    // window's members that keep them.
    struct Opciones {
        std::array<const char*, 3> textos;
        const char* nombre;
        std::array<QRadioButton**, 3> botones;
    };

    // The number column's padding: the width every number is shown at.
    int anchoRelleno() const { return intAnchoCodigo_; }

    void ImprimirInforme() override;

protected:
    ListaIncidenciasVentana(Session& session, const Ventana& ventana);
    ~ListaIncidenciasVentana() override;

    // A caption over a filter control, one line high.
    QLabel* etiqueta(const QString& texto, int x, int y, int ancho);
    // The list between the view buttons and the button column, from arriba down alto twips: number
    // (padded, sorted as a number), date, origin and detector (heads as given), gravity, the valuations
    // with their dates and the kind's picture.
    void addList(int arriba, int alto, const QString& origen, const QString& detector,
                 const QHash<QString, QIcon>& imagenes);
    // The command table beside the list; addList first.
    void addCommands(Ordenes ordenes);
    // The kinds' pictures and captions under the list, on as few lines as let each caption be read whole.
    void addLegend(const QList<Leyenda>& leyenda);
    // A frame at sitio (twips) of three options side by side, each as wide as its caption needs, the last
    // one checked; ancho twips wide, or wider when the options need it.
    QGroupBox* marcoOpciones(const QString& titulo, const QPoint& sitio, int ancho, const Opciones& opciones);

    // The open, print and export commands only while the list shows a row.
    void HabilitarBotones();
    // The load's failure as the database error of both lists.
    void MostrarErrorCarga(const ErrorInfo& error);
    // A date bound of the filter as the report prints it; empty when there is none.
    static QString fechaCorta(const std::optional<QDate>& fecha);
    // The caption of the checked option of a group of three, the last when none is.
    static QString opcionElegida(const std::array<const QRadioButton*, 3>& opciones);

    int intAnchoCodigo_ = 1;

private:
    int arribaLista_ = 0;
    int altoLista_ = 0;
    QString itemAbrir_;
    QString botonAbrir_;
};

} // namespace dovra
