#pragma once
// A device that hands out its bytes in small pieces, can claim a size larger
// than what it delivers, fail at a given offset, and records the largest
// read asked of it.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <algorithm>
#include <cstring>
#include <utility>

class Stueckgeraet : public QIODevice {
public:
    Stueckgeraet(QByteArray daten, qint64 behauptet, qint64 fehlerAb = -1)
        : daten_(std::move(daten)), behauptet_(behauptet), fehlerAb_(fehlerAb)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 size() const override { return behauptet_; }
    bool isSequential() const override { return false; }
    qint64 groessteAnfrage = 0;

protected:
    qint64 readData(char* ziel, qint64 max) override
    {
        groessteAnfrage = std::max(groessteAnfrage, max);
        if (fehlerAb_ >= 0 && pos_ >= fehlerAb_) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 n = std::min({max, qint64(daten_.size()) - pos_, qint64(7)});
        std::memcpy(ziel, daten_.constData() + pos_, std::size_t(n));
        pos_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray daten_;
    qint64 behauptet_, fehlerAb_, pos_ = 0;
};
