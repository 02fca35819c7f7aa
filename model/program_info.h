#pragma once

#include <string>

#include "model/version.h"

namespace model {

/// The author's web address: shown in the main window's caption, in the
/// about message and on the link label, and opened by the link.
inline const std::string kAuthorWebAddress = "www.ktovan.fr";

/// The product name: the application's name and the error box's title.
inline const std::string kProductName = "Veltrane";

/// The licence, as --version states it after the name and version: the
/// program is free software under the GNU GPL, version 3 or any later one
/// (the LICENSE file holds the licence's text).
inline std::string LicenceNotice() {
  return std::string("Copyright © ") + kCopyright +
         "\n"
         "Licence GPLv3+ : GNU GPL version 3 ou ultérieure <https://gnu.org/licenses/gpl.html>.\n"
         "Ceci est un logiciel libre : vous êtes libre de le modifier et de le redistribuer.\n"
         "Il n'y a AUCUNE GARANTIE, dans les limites permises par la loi.\n";
}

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
