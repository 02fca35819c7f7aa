#pragma once

#include <string>

#include "model/version.h"

namespace model {

/// The author's web address: shown in the main window's caption, in the
/// about message and on the link label, and opened by the link.
inline const std::string kAuthorWebAddress = "www.ktovan.fr";

/// The product name: the application's name and the error box's title.
inline const std::string kProductName = "Veltrane";

/// Caption of the about message box.
inline const std::string kAboutCaption = "à propos de...";

/// Caption of the main window.
inline std::string MainWindowCaption() {
  return std::string(
             "Veltrane : Logiciel d'étude de la réponse indicielle des circuits RL; RC; RLC - V") +
         kVersion + " - Korvel Tovan - " + kAuthorWebAddress;
}

/// Text of the about message.
inline std::string AboutText() {
  return std::string("Veltrane V") + kVersion +
         "\n"
         "Logiciel d'étude de la réponse indicielle des circuits RL, RC et RLC\n"
         "soumis à un échelon de tension E à l'instant t = 0.\n\n"
         "Korvel Tovan - " +
         kAuthorWebAddress;
}

}  // namespace model
