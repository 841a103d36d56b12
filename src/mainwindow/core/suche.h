#pragma once
// Searching by example: the next item from a start item on that matches the
// search template, and the start of the continued search. No widgets here.

#include "mainwindow/core/filter.h"

#include <functional>
#include <memory>

class TSuche {
public:
    // Whether the view would list an item (the active filter, the
    // pseudo-category): a hit it would hide is passed over.
    using Sichtbarkeit = std::function<bool(const TDaten&)>;

    // Takes the template and options of a confirmed search form; a cancelled
    // form never reaches here, so F3 keeps the previous criteria.
    // kategorie: the single category shown, or 0 when the all-items or a
    // pseudo-category view is shown, which searches every category.
    void Setzen(std::unique_ptr<TDaten> vorlage, const Vergleichsoptionen& o, bool alleKategorien,
                std::int32_t kategorie);
    const TDaten* Vorlage() const { return vorlage_.get(); }
    const Vergleichsoptionen& Optionen() const { return optionen_; }
    bool AlleKategorien() const { return alleKategorien_; }

    // The first candidate from start (included) along the storage order that
    // matches and would be listed; nullptr when there is none (also without
    // a template). Never wraps around.
    ArtikelHandle Suchen(ArtikelHandle start, const Sichtbarkeit& sichtbar = {}) const;
    // Suchen, then the continued search starts behind the hit, or is
    // switched off when nothing was found.
    ArtikelHandle ArtikelSuchen(ArtikelHandle start, const Sichtbarkeit& sichtbar = {});

    ArtikelHandle WeitersuchenStart() const { return weitersuchenStart_; }
    bool WeitersuchenAktiv() const { return weitersuchenAktiv_; }
    // A start item or nil; the continued search is possible when there is one.
    void WeitersuchenSetzen(ArtikelHandle start);
    void WeitersuchenSchalten(bool aktiv) { weitersuchenAktiv_ = aktiv; }

private:
    std::unique_ptr<TDaten> vorlage_;
    Vergleichsoptionen optionen_;
    Vorlagenpruefung pruefung_;
    bool alleKategorien_ = true;
    ArtikelHandle weitersuchenStart_ = nullptr;
    bool weitersuchenAktiv_ = false;
};
