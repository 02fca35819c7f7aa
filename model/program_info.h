#pragma once

#include <string>

namespace model {

/// The author's web address: shown in the main window's caption, in the
/// about message and on the link label, and opened by the link.
inline const std::string kAuthorWebAddress = "www.ktovan.fr";

/// The product name, also the program's file name.
inline const std::string kProductName = "Veltrane";

/// Caption of the about message box.
inline const std::string kAboutCaption = "à propos de...";

/// Caption of the main window.
inline std::string MainWindowCaption() {
  return "Veltrane : Logiciel d'étude de la réponse indicielle des circuits RL; RC; RLC - V1.0 - "
         "Korvel Tovan - " +
         kAuthorWebAddress;
}

/// Text of the about message.
inline std::string AboutText() {
  return "Veltrane V1.0\n"
         "Logiciel d'étude de la réponse indicielle des circuits RL, RC et RLC\n"
         "soumis à un échelon de tension E à l'instant t = 0.\n\n"
         "Korvel Tovan - " +
         kAuthorWebAddress;
}

}  // namespace model
