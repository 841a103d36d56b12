/*
 * Creates named push buttons and lines them up in a row layout.
 */
#include "platform/ui/knoepfe.h"

#include <QHBoxLayout>
#include <QPushButton>

QPushButton* Knopf(QWidget* eltern, const char* name, const QString& text)
{
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QLatin1String(name));
    return k;
}

QHBoxLayout* Knopfzeile(std::initializer_list<QPushButton*> knoepfe)
{
    auto* zeile = new QHBoxLayout;
    // Added first, the stretch takes the spare width and pushes the buttons right.
    zeile->addStretch();
    for (QPushButton* k : knoepfe)
        zeile->addWidget(k);
    return zeile;
}
