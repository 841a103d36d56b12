#pragma once
// The item list's table model: one row per shown item in display order, one
// column per entry of the shown layout. Cell texts are computed when a cell is
// painted, so a refill costs one walk of the display order.

#include "mainwindow/zelltexte.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <vector>

// Where the list takes the shown layout, its marks and the cell-text
// settings from. They are asked at every use, so the list never keeps a
// layout that a file read or the category editor has replaced.
class Listenquelle {
public:
    virtual ~Listenquelle() = default;
    virtual const TZellen& ListenLayout() const = 0;
    virtual const TKatMarke& ListenMarke() const = 0;
    virtual const Listenoptionen& ListenOptionen() const = 0;
    virtual const Dokument& ListenDokument() const = 0;
};

class TArtikelModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TArtikelModell(const Listenquelle& quelle, QObject* parent = nullptr);

    // One reset for the whole refill (rows and columns).
    void Neufuellen(std::vector<ArtikelHandle> zeilen);
    // Headings per column; codes without a heading keep the previous text.
    void TitelSetzen();
    // The same rows show their columns in another order: repaint the cells
    // without a reset, so the current row stays.
    void ZellenGeaendert();

    const std::vector<ArtikelHandle>& Zeilen() const { return zeilen_; }
    ArtikelHandle Artikel(int zeile) const;
    int ZeileVon(ArtikelHandle a) const;
    // Column entry of the shown layout, or nullptr outside it.
    const TZelle* Spalte(int spalte) const;
    AnsiString Text(int zeile, int spalte) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    const Listenquelle& quelle_;
    std::vector<ArtikelHandle> zeilen_;
    std::vector<QString> titel_;
    int spalten_ = 0;  // column count the view was last told
};

// Paints the list cells with the list's colours and alignments.
class TZellMaler : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Colours of a data cell: selected or not, and whether the text is a
// negative increase in value.
struct Zellfarben {
    QColor hintergrund, text;
};
Zellfarben ZellfarbenFuer(const QPalette& p, bool ausgewaehlt, std::int32_t feldcode, const AnsiString& text);
