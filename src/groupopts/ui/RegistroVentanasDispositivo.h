#pragma once
// Registers the six per-device windows with the group editors' opener table
// (VentanasDispositivo): each call opens a fresh modal window over the
// active window.

namespace GroupOptsUi {

void registrarVentanasDispositivo();

} // namespace GroupOptsUi
