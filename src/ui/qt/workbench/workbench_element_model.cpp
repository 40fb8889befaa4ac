/*
 * Presents a flat vector of elements as a read-only table, one element to a row, with nesting
 * shown only by indenting the reference. setElements() swaps the whole vector inside a model
 * reset, so an index, or a line number from lineOf() or lineOfRef(), holds only until the next
 * call.
 */
#include "ui/qt/workbench/workbench_element_model.h"

#include <QBrush>
#include <QColor>

#include "ui/qt/text_conversion.h"

namespace vellumar::ui::qt {

int WorkbenchElementModel::rowCount(const QModelIndex& parent) const {
  // Qt asks this of cells too; a table's cells have no children, so a valid parent gives 0.
  return parent.isValid() ? 0 : static_cast<int>(m_elements.size());
}

int WorkbenchElementModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant WorkbenchElementModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const app::WorkbenchElement& element = m_elements[static_cast<std::size_t>(index.row())];
  if (role == Qt::BackgroundRole) {
    // A row with a validation message is tinted in each of its columns, not just the one showing
    // the message.
    return element.message.empty() ? QVariant() : QVariant(QBrush(QColor(0xFF, 0xD6, 0xD6)));
  }
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  switch (index.column()) {
    case kReference:
      // Two spaces a level: a depth of 2 puts four spaces before the reference. lineOfRef()
      // compares the bare reference, without them.
      return toQString(std::string(static_cast<std::size_t>(element.depth) * 2, ' ') + element.ref);
    case kName:
      return toQString(element.name);
    case kValue:
      return toQString(element.value);
    case kMeaning:
      return toQString(element.meaning);
    case kMessage:
      return toQString(element.message);
    default:
      return {};
  }
}

QVariant WorkbenchElementModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const kHeaders[kColumnCount] = {"Reference", "Name", "Value", "Meaning",
                                                     "Validation"};
  return section >= 0 && section < kColumnCount ? QString::fromLatin1(kHeaders[section])
                                                : QVariant();
}

void WorkbenchElementModel::setElements(std::vector<app::WorkbenchElement> elements) {
  beginResetModel();
  m_elements = std::move(elements);
  endResetModel();
}

// The first line wins if a reference occurs twice.
int WorkbenchElementModel::lineOfRef(const std::string& ref) const {
  for (std::size_t i = 0; i < m_elements.size(); ++i) {
    if (m_elements[i].ref == ref) return static_cast<int>(i);
  }
  return -1;
}

int WorkbenchElementModel::lineOf(int position, int component) const {
  for (std::size_t i = 0; i < m_elements.size(); ++i) {
    if (m_elements[i].position == position && m_elements[i].component == component) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace vellumar::ui::qt
