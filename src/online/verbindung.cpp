/*
 * Maps the reachability Qt reports onto the program's own scale and reduces it to a yes or no; the
 * state is read afresh at each call, while the loading of the backend happens once.
 */
#include "online/verbindung.h"

#include <QNetworkInformation>

bool VerbindungAngenommen(Erreichbarkeit e)
{
    return e != Erreichbarkeit::Getrennt;
}

Erreichbarkeit SystemErreichbarkeit()
{
    // The system's backend is loaded once; without one the state is unknown.
    static const bool geladen = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* info = geladen ? QNetworkInformation::instance() : nullptr;
    if (!info)
        return Erreichbarkeit::Unbekannt;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected: return Erreichbarkeit::Getrennt;
    case QNetworkInformation::Reachability::Local: return Erreichbarkeit::Lokal;
    case QNetworkInformation::Reachability::Site: return Erreichbarkeit::Netz;
    case QNetworkInformation::Reachability::Online: return Erreichbarkeit::Online;
    // There is no default branch: a value not listed falls out of the switch like Unknown and ends
    // as Unbekannt, which counts as connected.
    case QNetworkInformation::Reachability::Unknown: break;
    }
    return Erreichbarkeit::Unbekannt;
}

bool InternetVerbunden()
{
    return VerbindungAngenommen(SystemErreichbarkeit());
}
