/*
 * Maps a chooser answer to its letter; a value outside the enum passes the switch and gives '\0',
 * like Closed.
 */
#include "ui/port.h"

namespace vellumar::ui {

char destinationLetter(Destination destination) {
  switch (destination) {
    case Destination::Printer:
      return 'A';
    case Destination::File:
      return 'B';
    case Destination::Clipboard:
      return 'C';
    case Destination::Cancelled:
      return 'Z';
    case Destination::Closed:
      return '\0';
  }
  return '\0';
}

}  // namespace vellumar::ui
