#pragma once
// Whether an automatic picture lookup may try the network.

enum class Erreichbarkeit { Unbekannt, Getrennt, Lokal, Netz, Online };

// Only a known "disconnected" stops a lookup: an unknown state counts as
// connected, and so does a local or site network (a proxy may lie beyond it).
bool VerbindungAngenommen(Erreichbarkeit e);

// What the system reports; Unbekannt where it cannot tell. User-interface
// thread only.
Erreichbarkeit SystemErreichbarkeit();

// VerbindungAngenommen(SystemErreichbarkeit()).
bool InternetVerbunden();
