// SPDX-License-Identifier: Apache-2.0
// Outline: which properties show; the editor of each kind; applying an edit to the selection.
#include "gui/designer/object_inspector.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <optional>

#include "core/exception.h"
#include "core/font.h"
#include "core/strings.h"
#include "gui/designer/designer_session.h"
#include "gui/designer/font_picker.h"
#include "gui/designer/inspector_texts.h"
#include "gui/message_box.h"
#include "gui/qt_text.h"
#include "report/dataview/data_pipeline.h"
#include "report/db_text.h"
#include "report/report.h"
#include "report/report_component.h"

namespace zorv::gui {

namespace {

// Recursion goes on only while depth is below 3. Sub-objects at the fourth level get a row without
// children.
constexpr int kMaxDepth = 3;  // sub-objects of sub-objects

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  // Compares only when s is at least as long as the tail, so "FontColor" ends with "Color" and
  // "Or" does not.
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool Hidden(const TPropInfo& prop) {
  // Methods, binary properties, anything ending in "Microns" and six fixed names never get a row.
  return prop.Kind == TTypeKind::tkMethod || prop.Binary || EndsWith(prop.Name, "Microns") ||
         prop.Name == "Units" || prop.Name == "Band" || prop.Name == "Report" ||
         prop.Name == "Tag" || prop.Name == "Template";
}

// Decided by name alone: any integer property whose path ends in "Color", "Font.Color" too, gets
// the colour editor.
bool IsColour(const std::string& path) { return EndsWith(path, "Color"); }

// Colours are stored with red in the low byte (0x00BBGGRR).
QColor ToQColor(long long c) {
  // Only the low three bytes count. For example, 0x0000FF gives QColor(255, 0, 0), red.
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

long long FromQColor(const QColor& c) {
  // The inverse of ToQColor; the alpha channel is dropped.
  return static_cast<long long>(c.red()) | (static_cast<long long>(c.green()) << 8) |
         (static_cast<long long>(c.blue()) << 16);
}

// A value with any bit of the high byte set is not a plain RGB colour either. Such a value shows
// as "(none)" with a transparent swatch.
bool NoColour(long long colour) { return colour == clNone || (colour & 0xFF000000LL) != 0; }

// The sixteen colours reports name, by their stored value.
QString ColourName(long long colour) {
  struct TNamed {
    long long Value;
    const char* Name;
  };
  // The values are in stored byte order, so 0x0000FF is "Red" and 0xFF0000 is "Blue". The names
  // are marked for translation and translated below with tr.
  static constexpr TNamed kNamed[] = {
      {0x000000, QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Black")},
      {0x000080, QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Maroon")},
      {0x008000, QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Green")},
      {0x008080, QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Olive")},
      {0x800000, QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Navy")},
      {0x800080, QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Purple")},
      {0x808000, QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Teal")},
      {0x808080, QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Grey")},
      {0xC0C0C0, QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Silver")},
      {0x0000FF, QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Red")},
      {0x00FF00, QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Lime")},
      {0x00FFFF, QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Yellow")},
      {0xFF0000, QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Blue")},
      {0xFF00FF, QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Fuchsia")},
      {0xFFFF00, QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Aqua")},
      {0xFFFFFF, QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "White")},
  };
  if (NoColour(colour)) return TObjectInspector::tr("(none)");
  for (const TNamed& n : kNamed) {
    if (n.Value == colour) return TObjectInspector::tr(n.Name);
  }
  // Colours outside the table get no name, and the label beside the hex text stays blank.
  return QString();
}

QIcon Swatch(long long colour, bool shown) {
  QPixmap pm(14, 14);
  // A colour that differs between the selected objects also shows as an empty swatch.
  pm.fill(!shown || NoColour(colour) ? QColor(Qt::transparent) : ToQColor(colour));
  return QIcon(pm);
}

// A spin box's lowest value stands for "the selected objects differ" and shows blank.
template <class TBox, class TNumber>
void ShowBlankBelow(TBox* box, TNumber lowest) {
  // The caller passes one below the normal range. Setting the minimum first lets the value reach
  // it, and the special text shows at the minimum.
  box->setMinimum(lowest);
  box->setSpecialValueText(QStringLiteral(" "));
  box->setValue(lowest);
}

// The object a dotted path's last part belongs to ("Font.Size": the font), or null.
TObject* Owning(TObject& root, const std::string& path, std::string& last) {
  TObject* at = &root;
  size_t from = 0;
  // Walks every part before the last dot. For "Font.Size", "Font" must be a property of root
  // holding an object, and last becomes "Size". A path without a dot checks root itself.
  for (size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', from)) {
    const std::string part = path.substr(from, dot - from);
    if (GetPropInfo(at->ClassType(), part) == nullptr) return nullptr;
    at = ValueAsObject(GetPropValue(*at, part));
    // A sub-object that is null in this object ends the walk: this object has no such property.
    if (at == nullptr) return nullptr;
    from = dot + 1;
  }
  last = path.substr(from);
  // The last part must exist on the owning object too, or the result is null.
  return GetPropInfo(at->ClassType(), last) != nullptr ? at : nullptr;
}

}  // namespace

TObjectInspector::TObjectInspector(TDesignerSession& session, QWidget* parent)
    : QTreeWidget(parent), session_(session) {
  setObjectName(QStringLiteral("ObjectInspector"));
  setColumnCount(2);
  setHeaderLabels({tr("Property"), tr("Value")});
  // The name column takes the width of its longest name, and the value column takes the rest.
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  header()->setStretchLastSection(true);
  setRootIsDecorated(true);
  setAlternatingRowColors(true);
  setUniformRowHeights(true);
  setIndentation(12);
}

void TObjectInspector::Forget() {
  // The tree is left as it is. With no objects, every Apply returns at once and the name editor's
  // handler does nothing.
  objects_.clear();
  report_ = nullptr;
}

void TObjectInspector::Show(const std::vector<TPersistent*>& objects, TppReport* report) {
  QString subject;
  for (TPersistent* o : objects) {
    auto* c = dynamic_cast<TComponent*>(o);
    // The subject lists each object by component name, or by class name for other objects, one per
    // line. It identifies the selection across calls.
    subject +=
        QString::fromStdString(c != nullptr ? c->Name() : o->ClassName()) + QLatin1Char('\n');
  }
  // The same objects again (after an edit): the place in the list stays.
  const bool same = !subject.isEmpty() && subject == subject_;
  // Read before clear() destroys the editors, since the focused editor tells which row to return
  // to.
  const QString place = same ? FocusedPath() : QString();
  const bool had_focus =
      QApplication::focusWidget() != nullptr && isAncestorOf(QApplication::focusWidget());
  const int scrolled = same ? verticalScrollBar()->value() : 0;
  subject_ = subject;

  // Editors removed by clear() may raise their commit signals. With building_ set, Apply and the
  // name handler ignore them.
  building_ = true;
  clear();
  building_ = false;
  objects_ = objects;
  report_ = report;
  // An empty selection leaves the tree empty, with subject_ empty too.
  if (objects_.empty()) return;
  building_ = true;
  // The report's own name is the host's to give.
  auto* component = dynamic_cast<TComponent*>(objects_.front());
  if (objects_.size() == 1 && component != nullptr &&
      dynamic_cast<TppReport*>(component) == nullptr) {
    AddName(*component);
  }
  // Rows and values come from the first object. Shared() compares each path with the other objects
  // to blank the differing ones.
  AddProperties(invisibleRootItem(), *objects_.front(), std::string(), 0);
  building_ = false;
  expandAll();
  // A different selection starts at the top, with nothing current.
  if (!same) return;
  // Lays the new rows out now, so the current row and the scroll position below apply to them.
  doItemsLayout();
  if (QTreeWidgetItem* item = ItemOf(place)) {
    // NoUpdate makes the row current without touching the selection.
    setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    QWidget* editor = itemWidget(item, 1);
    // Focus moves into the inspector only if it was there before, so an edit made elsewhere does
    // not pull the focus over.
    if (had_focus && editor != nullptr) {
      QWidget* target = editor;
      // For the colour editor and the editable boxes, focus goes to the line edit inside them.
      if (auto* line = editor->findChild<QLineEdit*>()) target = line;
      target->setFocus(Qt::OtherFocusReason);
    }
  }
  verticalScrollBar()->setValue(scrolled);
  // The view lays its rows out again later and scrolls to the current row then: the position
  // once more after that.
  QTimer::singleShot(0, this, [this, scrolled, subject] {
    // The captured subject skips the scroll if other objects are shown by the time the timer runs.
    if (subject == subject_) verticalScrollBar()->setValue(scrolled);
  });
}

QString TObjectInspector::FocusedPath() const {
  QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr && isAncestorOf(focus)) {
    // Prefers the row whose editor holds the focus, since that can differ from the current row.
    // Set elements give "path/Element".
    for (QTreeWidgetItemIterator it(const_cast<TObjectInspector*>(this)); *it; ++it) {
      QWidget* editor = itemWidget(*it, 1);
      if (editor != nullptr && (editor == focus || editor->isAncestorOf(focus))) {
        return (*it)->data(0, Qt::UserRole).toString();
      }
    }
  }
  return currentItem() != nullptr ? currentItem()->data(0, Qt::UserRole).toString() : QString();
}

QTreeWidgetItem* TObjectInspector::ItemOf(const QString& path) const {
  // The first row with that path wins. An empty path finds nothing.
  if (path.isEmpty()) return nullptr;
  for (QTreeWidgetItemIterator it(const_cast<TObjectInspector*>(this)); *it; ++it) {
    if ((*it)->data(0, Qt::UserRole).toString() == path) return *it;
  }
  return nullptr;
}

void TObjectInspector::AddName(TComponent& component) {
  auto* item = new QTreeWidgetItem(this, {QStringLiteral("Name")});
  item->setData(0, Qt::UserRole, QStringLiteral("Name"));
  item->setToolTip(0, PropertyDescription("Name"));
  auto* line = new QLineEdit(FromPlatform(component.Name()), this);
  line->setObjectName(QStringLiteral("Name"));
  line->setAccessibleName(tr("Name"));
  connect(line, &QLineEdit::editingFinished, this, [this, line] {
    // Renaming is offered for one selected object only; the check repeats here because the
    // selection may change after the row is built.
    if (building_ || objects_.size() != 1) return;
    auto* c = dynamic_cast<TComponent*>(objects_.front());
    const std::string name = ToPlatform(line->text());
    // An unchanged name, as when the box just loses focus, makes no undo step.
    if (c == nullptr || name == c->Name()) return;
    const std::string old = c->Name();
    bool renamed = false;
    Guarded(this, [&] {
      session_.Change(tr("Rename"), [&] { c->SetName(name); });
      // Set only once session_.Change has returned within Guarded, so the rename callback runs
      // only for a rename that went through.
      renamed = true;
    });
    if (renamed && on_renamed_) on_renamed_(old, name);
  });
  setItemWidget(item, 1, line);
}

void TObjectInspector::AddProperties(QTreeWidgetItem* parent, const TObject& object,
                                     const std::string& prefix, int depth) {
  for (const TPropInfo* prop : GetPropList(object.ClassType())) {
    if (Hidden(*prop)) continue;
    const std::string path = prefix + prop->Name;
    auto* item = new QTreeWidgetItem(parent, {QString::fromStdString(prop->Name)});
    item->setData(0, Qt::UserRole, QString::fromStdString(path));
    item->setToolTip(0, PropertyDescription(path));
    // Plain sub-objects become nested rows. Components (references) and string lists get an editor
    // of their own in AddEditor instead.
    const bool sub = prop->Kind == TTypeKind::tkClass && prop->PropClass != nullptr &&
                     !prop->PropClass->InheritsFrom(TComponent::StaticClass()) &&
                     !prop->PropClass->InheritsFrom(TStrings::StaticClass());
    if (sub) {
      TObject* child = ValueAsObject(prop->Get(object));
      // A null sub-object, or one beyond kMaxDepth, leaves a bare row with no children and no
      // editor.
      if (child != nullptr && depth < kMaxDepth) {
        AddProperties(item, *child, path + ".", depth + 1);
        if (child->InheritsFrom(TFont::StaticClass())) {
          QWidget* button = FontButton(
              path, *child,
              Shared(path + ".Name") && Shared(path + ".Size") && Shared(path + ".Style"));
          setItemWidget(item, 1, button);
        }
      }
      continue;
    }
    AddEditor(item, *prop, object, path);
  }
}

QWidget* TObjectInspector::Editor(const QString& path) const {
  for (QTreeWidgetItemIterator it(const_cast<TObjectInspector*>(this)); *it; ++it) {
    // Returns the value column's widget of the first row with that path, or null when no row has
    // it.
    if ((*it)->data(0, Qt::UserRole).toString() == path) return itemWidget(*it, 1);
  }
  return nullptr;
}

// --- Editors ----------------------------------------------------------------------------------

void TObjectInspector::AddEditor(QTreeWidgetItem* item, const TPropInfo& prop,
                                 const TObject& object, const std::string& path) {
  // The value comes from the first object. When the objects differ, shared is false and the editor
  // starts blank or partly checked.
  const TValue value = prop.Get(object);
  const QString name = QString::fromStdString(path);
  const bool shared = Shared(path);
  QWidget* editor = nullptr;
  // A property without a setter still shows its value, but its editor is disabled.
  const bool read_only = !prop.Set;
  switch (prop.Kind) {
    case TTypeKind::tkBoolean: {
      auto* box = new QCheckBox(this);
      if (shared) {
        box->setChecked(ValueAsBoolean(value));
      } else {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
      }
      connect(box, &QCheckBox::clicked, this, [this, path, box] {
        // A partly checked box moves on to Checked when clicked, so a click on a mixed box sets
        // every object to true. After that it toggles between two states only.
        box->setTristate(false);
        Apply(path, TValue(box->checkState() == Qt::Checked));
      });
      editor = box;
      break;
    }
    case TTypeKind::tkEnumeration: {
      auto* box = new QComboBox(this);
      if (prop.EnumNames != nullptr) {
        for (const std::string& n : *prop.EnumNames) {
          // Items are added in EnumNames order, so an item's position equals the value's ordinal,
          // which is what activated applies. With no names the box stays empty.
          box->addItem(EnumValueCaption(n), QString::fromStdString(n));
          box->setItemData(box->count() - 1, QString::fromStdString(n), Qt::ToolTipRole);
        }
      }
      const int index = static_cast<int>(ValueAsInteger(value));
      // -1 leaves the box blank while the objects differ.
      box->setCurrentIndex(shared ? index : -1);
      // The stored name, as scripts and the template spell it.
      if (shared && prop.EnumNames != nullptr && index >= 0 &&
          index < static_cast<int>(prop.EnumNames->size())) {
        item->setToolTip(1, QString::fromStdString((*prop.EnumNames)[static_cast<size_t>(index)]));
      }
      connect(box, &QComboBox::activated, this,
              [this, path](int i) { Apply(path, TValue(static_cast<long long>(i))); });
      editor = box;
      break;
    }
    case TTypeKind::tkSet: {
      const long long bits = ValueAsInteger(value);
      QStringList on;
      if (prop.EnumNames != nullptr) {
        for (size_t i = 0; i < prop.EnumNames->size(); ++i) {
          const std::string& element_name = (*prop.EnumNames)[i];
          const QString caption = EnumValueCaption(element_name);
          auto* element = new QTreeWidgetItem(item, {caption});
          // The "path/Element" key is not a property path. It only names the row for restoring the
          // focus.
          element->setData(0, Qt::UserRole,
                           name + QLatin1Char('/') + QString::fromStdString(element_name));
          element->setToolTip(0, QString::fromStdString(element_name));
          auto* box = new QCheckBox(this);
          box->setAccessibleName(caption);
          // Element i is bit i. For example, the third element is 1 << 2 = 4.
          const long long bit = 1LL << i;
          bool element_shared = true;
          for (TPersistent* o : objects_) {
            std::string last;
            // Checks this element alone in every object, so an element can agree even when the
            // whole sets differ.
            if (TObject* owner = Owning(*o, path, last)) {
              element_shared = element_shared &&
                               ((ValueAsInteger(GetPropValue(*owner, last)) & bit) == (bits & bit));
            }
          }
          if (element_shared) {
            box->setChecked((bits & bit) != 0);
          } else {
            box->setTristate(true);
            box->setCheckState(Qt::PartiallyChecked);
          }
          if (element_shared && (bits & bit) != 0) on << caption;
          // Each object keeps its other elements.
          connect(box, &QCheckBox::clicked, this, [this, path, bit, box] {
            box->setTristate(false);
            const bool set = box->checkState() == Qt::Checked;
            Apply(path, [set, bit](const TValue& current) {
              const long long b = ValueAsInteger(current);
              // Only this element's bit changes in each object's own value. For example, 0b101
              // with bit 0b010 turned on gives 0b111.
              return TValue(set ? b | bit : b & ~bit);
            });
          });
          box->setEnabled(!read_only);
          setItemWidget(element, 1, box);
        }
      }
      if (shared)
        item->setText(1, QLatin1Char('[') + on.join(QStringLiteral(", ")) + QLatin1Char(']'));
      // Returns here because the set's row itself has no editor; each element row holds its own
      // check box.
      return;
    }
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64: {
      const long long v = ValueAsInteger(value);
      if (IsColour(path)) {
        editor = ColourEditor(path, v, shared);
        break;
      }
      auto* box = new QSpinBox(this);
      constexpr int kLimit = 1000000000;
      box->setRange(-kLimit, kLimit);
      box->setValue(static_cast<int>(v));
      // Blank when differing: the minimum drops to one below the range. The handler below ignores
      // that value, so only a real choice applies.
      if (!shared) ShowBlankBelow(box, -kLimit - 1);
      // Without keyboard tracking, typing commits once, on Enter or on losing focus, rather than
      // at each keystroke.
      box->setKeyboardTracking(false);
      connect(box, &QSpinBox::valueChanged, this, [this, path](int n) {
        if (n >= -kLimit) Apply(path, TValue(static_cast<long long>(n)));
      });
      editor = box;
      break;
    }
    case TTypeKind::tkFloat: {
      auto* box = new QDoubleSpinBox(this);
      constexpr double kLimit = 1e6;
      box->setRange(-kLimit, kLimit);
      box->setDecimals(3);
      box->setValue(static_cast<double>(ValueAsFloat(value)));
      if (!shared) ShowBlankBelow(box, -kLimit - 1);
      box->setKeyboardTracking(false);
      if (report_ != nullptr) {
        static const char* const suffixes[] = {QT_TR_NOOP(" in"), QT_TR_NOOP(" mm"),
                                               QT_TR_NOOP(" px")};
        // The report's units, as an index, pick one of the three suffixes.
        box->setSuffix(tr(suffixes[static_cast<int>(report_->Units())]));
      }
      connect(box, &QDoubleSpinBox::valueChanged, this, [this, path](double d) {
        // As with integers, only values inside the range apply, never the blank marker.
        if (d >= -kLimit) Apply(path, TValue(static_cast<long double>(d)));
      });
      editor = box;
      break;
    }
    case TTypeKind::tkString: {
      const QString text = shared ? FromPlatform(ValueAsString(value)) : QString();
      const bool field = prop.Name == "DataField";
      const bool font_name = EndsWith(path, "Font.Name");
      if (field || font_name) {
        auto* box = new QComboBox(this);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        QStringList choices;
        if (field) {
          for (const std::string& f : PipelineFields()) choices << FromPlatform(f);
        } else {
          // The font box offers the installed families; the data field box offers the pipeline's
          // field names.
          choices = FamiliesWithoutFoundries(QFontDatabase::families());
        }
        box->addItems(choices);
        box->setCurrentText(text);
        auto commit = [this, path, box] {
          if (box->currentText().isEmpty()) return;  // left blank: the objects keep theirs
          Apply(path, TValue(ToPlatform(box->currentText())));
        };
        connect(box, &QComboBox::textActivated, this, commit);
        // Both a pick from the list and typed text commit. When both fire for one choice, the
        // second finds the values equal and Apply makes no change.
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, commit);
        editor = box;
        break;
      }
      auto* line = new QLineEdit(text, this);
      connect(line, &QLineEdit::editingFinished, this, [this, path, line, shared] {
        // Left empty while the objects differ means no change. A shared value cleared to empty is
        // applied as an empty text.
        if (!shared && line->text().isEmpty()) return;
        Apply(path, TValue(ToPlatform(line->text())));
      });
      editor = line;
      break;
    }
    case TTypeKind::tkClass: {
      if (prop.PropClass != nullptr && prop.PropClass->InheritsFrom(TStrings::StaticClass())) {
        auto* lines = ObjectAs<TStrings>(ValueAsObject(value));
        const QString text = shared && lines != nullptr ? FromPlatform(lines->Text()) : QString();
        auto* button =
            new QPushButton(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')), this);
        connect(button, &QPushButton::clicked, this, [this, path, text] {
          bool ok = false;
          const QString edited = QInputDialog::getMultiLineText(
              this, QString::fromStdString(path), QString::fromStdString(path), text, &ok);
          if (!ok) return;
          TStringList list;
          list.SetText(ToPlatform(edited));
          // The list lives until Apply returns, and Apply sets every object's property within that
          // call.
          Apply(path, TValue(static_cast<TObject*>(&list)));
        });
        editor = button;
        break;
      }
      // A reference: the components of the report of that class, by name.
      auto* box = new QComboBox(this);
      box->addItem(tr("(none)"));
      TObject* current = ValueAsObject(value);
      TComponent* owner = report_;
      std::vector<TComponent*> candidates;
      if (owner != nullptr && prop.PropClass != nullptr) {
        for (int i = 0; i < owner->ComponentCount(); ++i) {
          TComponent* c = owner->Components(i);
          // Offers only named components of the property's class, owned by the report, except the
          // object itself.
          if (c->InheritsFrom(*prop.PropClass) && !c->Name().empty() && c != &object) {
            candidates.push_back(c);
          }
        }
      }
      for (TComponent* c : candidates) {
        box->addItem(FromPlatform(c->Name()));
        if (c == current) box->setCurrentIndex(box->count() - 1);
      }
      // A current reference missing from the list is still shown by its name, added at the end.
      if (current != nullptr && box->currentIndex() == 0) {
        if (auto* named = dynamic_cast<TComponent*>(current)) {
          box->addItem(FromPlatform(named->Name()));
          box->setCurrentIndex(box->count() - 1);
        }
      }
      if (!shared) box->setCurrentIndex(-1);
      connect(box, &QComboBox::activated, this, [this, path, box](int) {
        TObject* chosen = nullptr;
        // Index 0 is "(none)" and applies null. Other entries are looked up by name in the report.
        if (box->currentIndex() > 0 && report_ != nullptr) {
          chosen = report_->FindComponent(ToPlatform(box->currentText()));
        }
        Apply(path, TValue(chosen));
      });
      editor = box;
      break;
    }
    case TTypeKind::tkMethod:
      return;
  }
  if (editor == nullptr) return;
  // The colour editor and the font button already carry their path as object name; others get it
  // here.
  if (editor->objectName().isEmpty()) editor->setObjectName(name);
  editor->setAccessibleName(name);
  editor->setEnabled(!read_only);
  setItemWidget(item, 1, editor);
}

QWidget* TObjectInspector::ColourEditor(const std::string& path, long long colour, bool shared) {
  auto* box = new QWidget(this);
  box->setObjectName(QString::fromStdString(path));
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  auto* swatch = new QToolButton(box);
  swatch->setObjectName(QStringLiteral("Swatch"));
  swatch->setAccessibleName(tr("Choose colour"));
  swatch->setToolTip(tr("Choose colour"));
  swatch->setIcon(Swatch(colour, shared));
  auto* hex = new QLineEdit(box);
  hex->setObjectName(QStringLiteral("Hex"));
  hex->setAccessibleName(tr("Colour as #RRGGBB"));
  // Accepts an optional "#" and up to six hex digits, so partial text can be typed.
  hex->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("#?[0-9A-Fa-f]{0,6}")), hex));
  hex->setPlaceholderText(shared && NoColour(colour) ? tr("(none)") : QString());
  // QColor::name() gives "#rrggbb", shown as "#FF0000" for stored 0x0000FF.
  if (shared && !NoColour(colour)) hex->setText(ToQColor(colour).name().toUpper());
  auto* named = new QLabel(shared ? ColourName(colour) : QString(), box);
  named->setObjectName(QStringLiteral("ColourName"));
  layout->addWidget(swatch);
  layout->addWidget(hex, 1);
  layout->addWidget(named);
  connect(swatch, &QToolButton::clicked, this, [this, path, colour, shared] {
    // Qt's own dialog, in the report's language like the window.
    const QColor c =
        QColorDialog::getColor(shared && !NoColour(colour) ? ToQColor(colour) : QColor(Qt::white),
                               this, tr("Colour"), QColorDialog::DontUseNativeDialog);
    if (c.isValid()) Apply(path, TValue(FromQColor(c)));
  });
  connect(hex, &QLineEdit::editingFinished, this, [this, path, hex] {
    QString text = hex->text();
    if (!text.startsWith(QLatin1Char('#'))) text.prepend(QLatin1Char('#'));
    const QColor c = QColor::fromString(text);
    // Only a full "#RRGGBB" applies. For example, "ff0000" becomes "#ff0000" and stores 0x0000FF,
    // while "ff0" is ignored.
    if (text.size() == 7 && c.isValid()) Apply(path, TValue(FromQColor(c)));
  });
  return box;
}

QWidget* TObjectInspector::FontButton(const std::string& path, const TObject& font, bool shared) {
  auto* f = ObjectAs<TFont>(const_cast<TObject*>(&font));
  auto* button = new QPushButton(this);
  button->setObjectName(QString::fromStdString(path));
  button->setAccessibleName(tr("Choose font"));
  button->setToolTip(tr("Choose font"));
  if (shared) {
    // Only the name and the size show; the style is left to the picker.
    button->setText(tr("%1, %2 pt").arg(FromPlatform(f->Name())).arg(f->Size()));
  }
  connect(button, &QPushButton::clicked, this, [this, path] {
    std::string last;
    TFont* font_now = objects_.empty()
                          ? nullptr
                          : ObjectAs<TFont>(Owning(*objects_.front(), path + ".Name", last));
    if (font_now == nullptr) return;
    TFontChoice initial;
    initial.Family = FromPlatform(font_now->Name());
    initial.Size = font_now->Size();
    initial.Bold = font_now->Style().Contains(TFontStyle::fsBold);
    initial.Italic = font_now->Style().Contains(TFontStyle::fsItalic);
    initial.Underline = font_now->Style().Contains(TFontStyle::fsUnderline);
    initial.StrikeOut = font_now->Style().Contains(TFontStyle::fsStrikeOut);
    TFontPicker picker(initial, this);
    if (picker.exec() != QDialog::Accepted) return;
    const TFontChoice c = picker.Choice();
    TFontStyles style;
    if (c.Bold) style.Include(TFontStyle::fsBold);
    if (c.Italic) style.Include(TFontStyle::fsItalic);
    if (c.Underline) style.Include(TFontStyle::fsUnderline);
    if (c.StrikeOut) style.Include(TFontStyle::fsStrikeOut);
    std::vector<std::pair<std::string, TValue>> values = {
        {path + ".Size", TValue(static_cast<long long>(c.Size))},
        {path + ".Style", TValue(static_cast<long long>(style.Bits()))}};
    // An empty family keeps each object's font name; size and style always apply.
    if (!c.Family.isEmpty()) values.emplace_back(path + ".Name", TValue(ToPlatform(c.Family)));
    // The values go through one Apply, so they form one undo step.
    Apply(values);
  });
  return button;
}

bool TObjectInspector::Shared(const std::string& path) const {
  std::optional<TValue> first;
  for (TPersistent* o : objects_) {
    std::string last;
    TObject* owner = Owning(*o, path, last);
    // Objects without the path are skipped. No objects, or only one that has it, count as shared.
    if (owner == nullptr) continue;
    const TValue v = GetPropValue(*owner, last);
    if (!first) {
      first = v;
    } else if (!(*first == v)) {
      return false;
    }
  }
  return true;
}

std::vector<std::string> TObjectInspector::PipelineFields() const {
  std::vector<std::string> out;
  if (objects_.empty()) return out;
  TppDataPipeline* pipeline = nullptr;
  // The pipeline is looked for first on a DB text, then in the object's DataPipeline property,
  // then on the report.
  if (auto* db = dynamic_cast<TppDBText*>(objects_.front())) pipeline = db->DataPipeline();
  if (pipeline == nullptr) {
    if (TObject* p = ValueAsObject(GetPropInfo(objects_.front()->ClassType(), "DataPipeline")
                                       ? GetPropValue(*objects_.front(), "DataPipeline")
                                       : TValue(static_cast<TObject*>(nullptr)))) {
      pipeline = dynamic_cast<TppDataPipeline*>(p);
    }
  }
  if (pipeline == nullptr && report_ != nullptr) pipeline = report_->DataPipeline();
  if (pipeline == nullptr) return out;
  try {
    const bool was_open = pipeline->Active();
    // A closed pipeline is opened just to read its field names and closed again.
    if (!was_open) pipeline->Open();
    for (int i = 0; i < pipeline->FieldCount(); ++i) out.push_back(pipeline->FieldName(i));
    if (!was_open) pipeline->Close();
  } catch (const Exception&) {
    // A pipeline that cannot open leaves the list empty; the field is typed instead.
  }
  return out;
}

// --- Applying ---------------------------------------------------------------------------------

void TObjectInspector::Apply(const std::string& path, const TValue& value) {
  Apply(std::vector<std::pair<std::string, TValue>>{{path, value}});
}

void TObjectInspector::Apply(const std::vector<std::pair<std::string, TValue>>& values) {
  // building_ keeps signals raised while the tree is rebuilt from changing anything.
  if (building_ || objects_.empty() || values.empty()) return;
  // The same values again (a box losing focus) are no change.
  bool changes = false;
  for (TPersistent* o : objects_) {
    for (const auto& [path, value] : values) {
      std::string last;
      if (TObject* owner = Owning(*o, path, last)) {
        // A change in any one object is enough for all the values to be set on every object.
        changes = changes || !(GetPropValue(*owner, last) == value);
      }
    }
  }
  if (!changes) return;
  // The loop runs over a copy, so it is unaffected if objects_ is replaced while the change runs.
  const std::vector<TPersistent*> objects = objects_;
  const QString label = QString::fromStdString(
      values.size() == 1 ? values.front().first
                         : values.front().first.substr(0, values.front().first.rfind('.')));
  Guarded(this, [&] {
    session_.Change(tr("Set %1").arg(label), [&] {
      for (TPersistent* o : objects) {
        for (const auto& [path, value] : values) {
          std::string prop;
          if (TObject* owner = Owning(*o, path, prop)) SetPropValue(*owner, prop, value);
        }
      }
    });
  });
}

void TObjectInspector::Apply(const std::string& path,
                             const std::function<TValue(const TValue&)>& make) {
  // Unlike the other overload, this one does not compare first. make gets each object's own
  // current value, so objects keep their differing parts.
  if (building_ || objects_.empty()) return;
  const std::vector<TPersistent*> objects = objects_;
  Guarded(this, [&] {
    session_.Change(tr("Set %1").arg(QString::fromStdString(path)), [&] {
      for (TPersistent* o : objects) {
        std::string prop;
        if (TObject* owner = Owning(*o, path, prop)) {
          SetPropValue(*owner, prop, make(GetPropValue(*owner, prop)));
        }
      }
    });
  });
}

}  // namespace zorv::gui
