#pragma once
// A list that owns its objects, with the index rules of the design's lists:
// indexes run from 0 to Anzahl()-1; any other index, and a search that finds
// nothing, raises the list's own error class (Fehler) with the design's text.

#include "platform/binstream.h"
#include "platform/format.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

inline constexpr const char* TxtListenindexFehler = "List index out of bounds (%d)";
inline constexpr const char* TxtDatensatzNichtGefunden = "Datensatz nicht gefunden";

template <class T, class Fehler>
class TBesitzliste {
public:
    int Anzahl() const { return int(eintraege_.size()); }
    T& Eintrag(int index) const
    {
        pruefeIndex(index);
        return *eintraege_[std::size_t(index)];
    }
    // Puts an object at the index and hands back the one that was there.
    std::unique_ptr<T> SetzeEintrag(int index, std::unique_ptr<T> neu)
    {
        pruefeIndex(index);
        std::swap(eintraege_[std::size_t(index)], neu);
        return neu;
    }
    template <class... Args>
    T& Neu(Args&&... args)
    {
        eintraege_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return *eintraege_.back();
    }
    int Hinzufuegen(std::unique_ptr<T> neu)
    {
        eintraege_.push_back(std::move(neu));
        return Anzahl() - 1;
    }
    void Leeren() { eintraege_.clear(); }
    void Loeschen(int index)
    {
        pruefeIndex(index);
        eintraege_.erase(eintraege_.begin() + index);
    }
    void Tauschen(int a, int b)
    {
        pruefeIndex(a);
        pruefeIndex(b);
        std::swap(eintraege_[std::size_t(a)], eintraege_[std::size_t(b)]);
    }
    void Austauschen(TBesitzliste& other) noexcept { eintraege_.swap(other.eintraege_); }

    int Position(const T* gesucht) const
    {
        for (std::size_t i = 0; i < eintraege_.size(); ++i)
            if (eintraege_[i].get() == gesucht)
                return int(i);
        throw Fehler(QString::fromLatin1(TxtDatensatzNichtGefunden));
    }
    // The first object the predicate accepts, or nullptr.
    template <class P>
    T* Finden(P passt) const
    {
        for (const auto& e : eintraege_)
            if (passt(*e))
                return e.get();
        return nullptr;
    }
    template <class P>
    T& Suchen(P passt) const
    {
        if (T* e = Finden(passt))
            return *e;
        throw Fehler(QString::fromLatin1(TxtDatensatzNichtGefunden));
    }

    // Stable: repeated passes swapping neighbours, until a pass without swap.
    template <class G>
    void Sortieren(G groesser)
    {
        if (eintraege_.size() < 2)
            return;
        bool getauscht = true;
        while (getauscht) {
            getauscht = false;
            for (std::size_t i = 0; i + 1 < eintraege_.size(); ++i)
                if (groesser(*eintraege_[i], *eintraege_[i + 1])) {
                    std::swap(eintraege_[i], eintraege_[i + 1]);
                    getauscht = true;
                }
        }
    }

    // Builds the whole copy (kopiere: const T& -> unique_ptr<T>) before it
    // replaces the objects, so a failure leaves the list as it was.
    template <class K>
    void KopieUebernehmen(const TBesitzliste& other, K kopiere)
    {
        if (&other == this)
            return;
        std::vector<std::unique_ptr<T>> kopie;
        kopie.reserve(other.eintraege_.size());
        for (const auto& e : other.eintraege_)
            kopie.push_back(kopiere(*e));
        eintraege_.swap(kopie);
    }

    void AlleSchreiben(BinWriter& out) const
    {
        for (const auto& e : eintraege_)
            e->Schreiben(out);
    }
    // Appends n objects read by T::CreateAusStrom.
    void AusStromAnhaengen(BinReader& in, std::int32_t n)
    {
        eintraege_.reserve(eintraege_.size() + std::size_t(n));
        for (std::int32_t i = 0; i < n; ++i)
            eintraege_.push_back(T::CreateAusStrom(in));
    }
    // Replaces the objects with n read ones, only when all n were read.
    void AusStromErsetzen(BinReader& in, std::int32_t n)
    {
        std::vector<std::unique_ptr<T>> gelesen;
        gelesen.reserve(std::size_t(n));
        for (std::int32_t i = 0; i < n; ++i)
            gelesen.push_back(T::CreateAusStrom(in));
        eintraege_.swap(gelesen);
    }

private:
    void pruefeIndex(int index) const
    {
        if (index < 0 || index >= Anzahl())
            throw Fehler(Format(TxtListenindexFehler, {index}));
    }
    std::vector<std::unique_ptr<T>> eintraege_;
};
