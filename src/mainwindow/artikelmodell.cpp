/*
 * Supplies the item list to a Qt table view and paints its cells. The model keeps only row
 * handles, a column count and headings; layout, options and document stay with the Listenquelle
 * and are asked anew for each cell, so a text is formed when it is needed. Neufuellen exchanges
 * the rows, TitelSetzen follows the layout, and ZellenGeaendert makes the view read the same rows
 * again. The painter goes through the model's Spalte and Text and falls back to the standard
 * painting for other models.
 */
#include "mainwindow/artikelmodell.h"

#include "model/feldcodes.h"
#include "pictures/canvastext.h"

#include "platform/ui/dialogs.h"

#include <QPainter>
#include <QTimer>
#include <QPalette>
#include <algorithm>

namespace {
constexpr const char* TxtZeichenfehler = "Fehler beim Zeichnen. Modul RazuP2851";
}

TArtikelModell::TArtikelModell(const Listenquelle& quelle, QObject* parent)
    : QAbstractTableModel(parent), quelle_(quelle)
{
}

void TArtikelModell::Neufuellen(std::vector<ArtikelHandle> zeilen)
{
    // Rows and column count change between begin and end of one reset, so the view never sees new
    // rows with old columns. The handles are not owned: before an item is freed the rows must be
    // exchanged or emptied.
    beginResetModel();
    zeilen_ = std::move(zeilen);
    spalten_ = int(quelle_.ListenLayout().size());
    titel_.resize(std::size_t(spalten_));
    endResetModel();
}

void TArtikelModell::TitelSetzen()
{
    const TZellen& layout = quelle_.ListenLayout();
    // A different number of columns needs a full reset, which also costs the view its selection;
    // with the same number a signal for the headings is enough.
    const bool andereSpalten = int(layout.size()) != spalten_;
    if (andereSpalten)
        beginResetModel();
    spalten_ = int(layout.size());
    titel_.resize(layout.size());
    for (std::size_t i = 0; i < layout.size(); ++i)
        if (auto t = Spaltentitel(layout[i].Feldcode, quelle_.ListenOptionen()))
            titel_[i] = t->toQString();
    if (andereSpalten)
        endResetModel();
    else if (spalten_ > 0)
        emit headerDataChanged(Qt::Horizontal, 0, spalten_ - 1);
}

void TArtikelModell::ZellenGeaendert()
{
    // Without a row or column there is no valid last index, so no signal is sent.
    if (!zeilen_.empty() && spalten_ > 0)
        emit dataChanged(index(0, 0), index(int(zeilen_.size()) - 1, spalten_ - 1));
}

const TZelle* TArtikelModell::Spalte(int spalte) const
{
    const TZellen& layout = quelle_.ListenLayout();
    // Tested against both counts, because the source's layout can change before the model is told:
    // with 8 columns announced and 6 left in the layout, columns 6 and 7 give nullptr instead of a
    // read past the end.
    if (spalte < 0 || spalte >= spalten_ || std::size_t(spalte) >= layout.size())
        return nullptr;
    return &layout[std::size_t(spalte)];
}

ArtikelHandle TArtikelModell::Artikel(int zeile) const
{
    if (zeile < 0 || std::size_t(zeile) >= zeilen_.size())
        return nullptr;
    return zeilen_[std::size_t(zeile)];
}

int TArtikelModell::ZeileVon(ArtikelHandle a) const
{
    // One look along the rows' handles: a map of every row would cost more
    // than the one question it answers.
    const auto it = std::find(zeilen_.begin(), zeilen_.end(), a);
    // The first match counts; -1 means that the item is not in the current view.
    return it == zeilen_.end() ? -1 : int(it - zeilen_.begin());
}

AnsiString TArtikelModell::Text(int zeile, int spalte) const
{
    const ArtikelHandle a = Artikel(zeile);
    const TZelle* z = Spalte(spalte);
    if (!a || !z)
        return {};
    return ZellText(quelle_.ListenDokument(), *z, *a, quelle_.ListenMarke(), quelle_.ListenOptionen());
}

int TArtikelModell::rowCount(const QModelIndex& parent) const
{
    // A table has no rows below a cell, so a valid parent has none; the same holds for the
    // columns.
    return parent.isValid() ? 0 : int(zeilen_.size());
}

int TArtikelModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : spalten_;
}

QVariant TArtikelModell::data(const QModelIndex& index, int role) const
{
    const TZelle* spalte = Spalte(index.column());
    if (!index.isValid() || index.row() >= rowCount() || !spalte)
        return {};
    switch (role) {
    // No exception may pass through Qt's calls into the model, so a text that fails becomes an
    // empty one.
    case Qt::DisplayRole: try { return Text(index.row(), index.column()).toQString();
        } catch (const std::exception&) {
            return QString();
        }
    case Qt::TextAlignmentRole: {
        switch (spalte->Ausrichtung) {
        case 1: return int(Qt::AlignRight | Qt::AlignTop);
        case 2: return int(Qt::AlignHCenter | Qt::AlignTop);
        default: return int(Qt::AlignLeft | Qt::AlignTop);
        }
    }
    default: return {};
    }
}

QVariant TArtikelModell::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || section < 0 || std::size_t(section) >= titel_.size())
        return QAbstractTableModel::headerData(section, o, role);
    const TZelle* spalte = Spalte(section);
    if (role == Qt::DisplayRole) {
        // A broken alignment shows in the heading as in the cells.
        if (spalte && (spalte->Ausrichtung < 0 || spalte->Ausrichtung > 2))
            return QStringLiteral("FEHLER");
        return titel_[std::size_t(section)];
    }
    if (role == Qt::TextAlignmentRole && spalte) {
        // Headings follow their column's alignment.
        switch (spalte->Ausrichtung) {
        case 1: return int(Qt::AlignRight | Qt::AlignVCenter);
        case 2: return int(Qt::AlignHCenter | Qt::AlignVCenter);
        default: return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    return {};
}

Zellfarben ZellfarbenFuer(const QPalette& p, bool ausgewaehlt, std::int32_t feldcode, const AnsiString& text)
{
    Zellfarben f;
    if (ausgewaehlt) {
        f.hintergrund = p.color(QPalette::Active, QPalette::Highlight);
        f.text = p.color(QPalette::Active, QPalette::HighlightedText);
    } else {
        f.hintergrund = p.color(QPalette::Light);
        f.text = p.color(QPalette::ButtonText);
    }
    // The sign is taken from the finished text, not from a number: "-12" is coloured, "12" and an
    // empty cell are not. On a selected row the loss is magenta instead of red.
    if (feldcode == FeldWertsteigerung && !text.empty() && text[0] == '-')
        f.text = ausgewaehlt ? QColor(0xFF, 0x00, 0xFF) : QColor(Qt::red);
    return f;
}

void TZellMaler::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* modell = qobject_cast<const TArtikelModell*>(index.model());
    const TZelle* z = modell ? modell->Spalte(index.column()) : nullptr;
    if (!z) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Copied, because z points into the source's layout and the copy stays valid whatever happens
    // to that while the text is formed.
    const TZelle spalte = *z;
    AnsiString text;
    try {
        text = modell->Text(index.row(), index.column());
    } catch (const std::exception&) {
        // No box from inside a paint: it is shown once the painting is over.
        static bool angekuendigt = false;
        // The flag is shared by all cells, so a whole list of failing cells asks for one box. It
        // is cleared only after the box is closed; repaints behind the open box therefore queue no
        // second one. The failing cell goes on with an empty text.
        if (!angekuendigt) {
            angekuendigt = true;
            QTimer::singleShot(0, [] {
                MessageDlg(QString::fromLatin1(TxtZeichenfehler), MsgDlgType::Error, mbOK);
                angekuendigt = false;
            });
        }
    }
    const bool ausgewaehlt = option.state & QStyle::State_Selected;
    const Zellfarben f = ZellfarbenFuer(option.palette, ausgewaehlt, spalte.Feldcode, text);
    const QRect r = option.rect;

    painter->save();
    // One pixel wider than the cell, as is the line below, so that background and line run on into
    // the next column without a gap.
    painter->fillRect(r.adjusted(0, 0, 1, 0), f.hintergrund);
    // Horizontal lines between the rows only.
    painter->setPen(option.palette.color(QPalette::Midlight));
    painter->drawLine(r.left(), r.bottom(), r.right() + 1, r.bottom());
    painter->setPen(f.text);
    QFont schrift = option.font;
    painter->setFont(schrift);
    // The clip leaves out the border pixels, so long text cannot run over the row line or into the
    // neighbouring cell.
    const QRect clip = r.adjusted(1, 1, -1, -1);
    const int y = r.top() + 3;
    switch (spalte.Ausrichtung) {
    case 0:
        painter->setClipRect(clip);
        TextAus(r.left() + 2, y, *painter, text);
        break;
    case 1: TextRechtsImRechteck(clip, r.right() - 2, y, *painter, text); break;
    // The middle is taken from the cell's edges: left 100 and right 159 give 129.
    case 2: TextMitteImRechteck(clip, (r.left() + r.right()) / 2, y, *painter, text); break;
    default:
        painter->setClipRect(clip);
        TextAus(r.left() + 2, y, *painter, "FEHLER");
        break;
    }
    // Takes back pen, font and clip together; without it the clip of this cell would cut off the
    // next one.
    painter->restore();
}

QSize TZellMaler::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Uniform rows: the view's default section size decides the height.
    Q_UNUSED(index);
    // The 6 pixels leave room for the text, which starts 3 below the top, and for the line at the
    // bottom.
    return QSize(60, option.fontMetrics.height() + 6);
}
