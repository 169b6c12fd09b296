// SPDX-License-Identifier: Apache-2.0
// Outline: which properties show; the editor of each kind; applying an edit to the selection.
#include "gui/designer/object_inspector.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/exception.h"
#include "core/font.h"
#include "core/strings.h"
#include "gui/designer/designer_session.h"
#include "gui/message_box.h"
#include "gui/qt_text.h"
#include "report/dataview/data_pipeline.h"
#include "report/db_text.h"
#include "report/report.h"
#include "report/report_component.h"

namespace zorv::gui {

namespace {

constexpr int kMaxDepth = 3;  // sub-objects of sub-objects

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool Hidden(const TPropInfo& prop) {
  return prop.Kind == TTypeKind::tkMethod || prop.Binary || EndsWith(prop.Name, "Microns") ||
         prop.Name == "Units" || prop.Name == "Band" || prop.Name == "Report" ||
         prop.Name == "Tag" || prop.Name == "Template";
}

bool IsColour(const std::string& path) { return EndsWith(path, "Color"); }

QColor ToQColor(long long c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

long long FromQColor(const QColor& c) {
  return static_cast<long long>(c.red()) | (static_cast<long long>(c.green()) << 8) |
         (static_cast<long long>(c.blue()) << 16);
}

void PaintSwatch(QPushButton* button, long long colour) {
  const bool none = colour == clNone || (colour & 0xFF000000LL) != 0;
  button->setText(none ? TObjectInspector::tr("(none)")
                       : QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')));
  QPixmap pm(14, 14);
  pm.fill(none ? Qt::transparent : ToQColor(colour));
  button->setIcon(QIcon(pm));
}

// The object a dotted path's last part belongs to ("Font.Size": the font), or null.
TObject* Owning(TObject& root, const std::string& path, std::string& last) {
  TObject* at = &root;
  size_t from = 0;
  for (size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', from)) {
    const std::string part = path.substr(from, dot - from);
    if (GetPropInfo(at->ClassType(), part) == nullptr) return nullptr;
    at = ValueAsObject(GetPropValue(*at, part));
    if (at == nullptr) return nullptr;
    from = dot + 1;
  }
  last = path.substr(from);
  return GetPropInfo(at->ClassType(), last) != nullptr ? at : nullptr;
}

}  // namespace

TObjectInspector::TObjectInspector(TDesignerSession& session, QWidget* parent)
    : QTreeWidget(parent), session_(session) {
  setObjectName(QStringLiteral("ObjectInspector"));
  setColumnCount(2);
  setHeaderLabels({tr("Property"), tr("Value")});
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  header()->setStretchLastSection(true);
  setRootIsDecorated(true);
  setAlternatingRowColors(true);
  setUniformRowHeights(true);
  setIndentation(12);
}

void TObjectInspector::Forget() {
  objects_.clear();
  report_ = nullptr;
}

void TObjectInspector::Show(const std::vector<TPersistent*>& objects, TppReport* report) {
  building_ = true;
  clear();
  building_ = false;
  objects_ = objects;
  report_ = report;
  if (objects_.empty()) return;
  building_ = true;
  // The report's own name is the host's to give.
  auto* component = dynamic_cast<TComponent*>(objects_.front());
  if (objects_.size() == 1 && component != nullptr &&
      dynamic_cast<TppReport*>(component) == nullptr) {
    AddName(*component);
  }
  AddProperties(invisibleRootItem(), *objects_.front(), std::string(), 0);
  building_ = false;
  expandAll();
}

void TObjectInspector::AddName(TComponent& component) {
  auto* item = new QTreeWidgetItem(this, {QStringLiteral("Name")});
  item->setData(0, Qt::UserRole, QStringLiteral("Name"));
  auto* line = new QLineEdit(FromPlatform(component.Name()), this);
  line->setObjectName(QStringLiteral("Name"));
  connect(line, &QLineEdit::editingFinished, this, [this, line] {
    if (building_ || objects_.size() != 1) return;
    auto* c = dynamic_cast<TComponent*>(objects_.front());
    const std::string name = ToPlatform(line->text());
    if (c == nullptr || name == c->Name()) return;
    const std::string old = c->Name();
    bool renamed = false;
    Guarded(this, [&] {
      session_.Change(tr("Rename"), [&] { c->SetName(name); });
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
    const bool sub = prop->Kind == TTypeKind::tkClass && prop->PropClass != nullptr &&
                     !prop->PropClass->InheritsFrom(TComponent::StaticClass()) &&
                     !prop->PropClass->InheritsFrom(TStrings::StaticClass());
    if (sub) {
      TObject* child = ValueAsObject(prop->Get(object));
      if (child != nullptr && depth < kMaxDepth) {
        AddProperties(item, *child, path + ".", depth + 1);
      }
      continue;
    }
    AddEditor(item, *prop, object, path);
  }
}

QWidget* TObjectInspector::Editor(const QString& path) const {
  for (QTreeWidgetItemIterator it(const_cast<TObjectInspector*>(this)); *it; ++it) {
    if ((*it)->data(0, Qt::UserRole).toString() == path) return itemWidget(*it, 1);
  }
  return nullptr;
}

// --- Editors ----------------------------------------------------------------------------------

void TObjectInspector::AddEditor(QTreeWidgetItem* item, const TPropInfo& prop,
                                 const TObject& object, const std::string& path) {
  const TValue value = prop.Get(object);
  const QString name = QString::fromStdString(path);
  QWidget* editor = nullptr;
  const bool read_only = !prop.Set;
  switch (prop.Kind) {
    case TTypeKind::tkBoolean: {
      auto* box = new QCheckBox(this);
      box->setChecked(ValueAsBoolean(value));
      connect(box, &QCheckBox::toggled, this, [this, path](bool on) { Apply(path, TValue(on)); });
      editor = box;
      break;
    }
    case TTypeKind::tkEnumeration: {
      auto* box = new QComboBox(this);
      if (prop.EnumNames != nullptr) {
        for (const std::string& n : *prop.EnumNames) box->addItem(QString::fromStdString(n));
      }
      box->setCurrentIndex(static_cast<int>(ValueAsInteger(value)));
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
          auto* element = new QTreeWidgetItem(item, {QString::fromStdString((*prop.EnumNames)[i])});
          element->setData(0, Qt::UserRole,
                           name + QLatin1Char('/') + QString::fromStdString((*prop.EnumNames)[i]));
          auto* box = new QCheckBox(this);
          box->setChecked((bits >> i) & 1);
          if ((bits >> i) & 1) on << QString::fromStdString((*prop.EnumNames)[i]);
          connect(box, &QCheckBox::toggled, this, [this, path, i, bits](bool set) {
            Apply(path, TValue(set ? bits | (1LL << i) : bits & ~(1LL << i)));
          });
          box->setEnabled(!read_only);
          setItemWidget(element, 1, box);
        }
      }
      item->setText(1, QLatin1Char('[') + on.join(QStringLiteral(", ")) + QLatin1Char(']'));
      return;
    }
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64: {
      const long long v = ValueAsInteger(value);
      if (IsColour(path)) {
        auto* button = new QPushButton(this);
        PaintSwatch(button, v);
        connect(button, &QPushButton::clicked, this, [this, path, v] {
          // Qt's own dialog, in the report's language like the window.
          const QColor c = QColorDialog::getColor(ToQColor(v), this, tr("Colour"),
                                                  QColorDialog::DontUseNativeDialog);
          if (c.isValid()) Apply(path, TValue(FromQColor(c)));
        });
        editor = button;
        break;
      }
      auto* box = new QSpinBox(this);
      box->setRange(-1000000000, 1000000000);
      box->setValue(static_cast<int>(v));
      box->setKeyboardTracking(false);
      connect(box, &QSpinBox::valueChanged, this,
              [this, path](int n) { Apply(path, TValue(static_cast<long long>(n))); });
      editor = box;
      break;
    }
    case TTypeKind::tkFloat: {
      auto* box = new QDoubleSpinBox(this);
      box->setRange(-1e6, 1e6);
      box->setDecimals(3);
      box->setValue(static_cast<double>(ValueAsFloat(value)));
      box->setKeyboardTracking(false);
      if (report_ != nullptr) {
        static const char* const suffixes[] = {QT_TR_NOOP(" in"), QT_TR_NOOP(" mm"),
                                               QT_TR_NOOP(" px")};
        box->setSuffix(tr(suffixes[static_cast<int>(report_->Units())]));
      }
      connect(box, &QDoubleSpinBox::valueChanged, this,
              [this, path](double d) { Apply(path, TValue(static_cast<long double>(d))); });
      editor = box;
      break;
    }
    case TTypeKind::tkString: {
      const QString text = FromPlatform(ValueAsString(value));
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
          choices = QFontDatabase::families();
        }
        box->addItems(choices);
        box->setCurrentText(text);
        auto commit = [this, path, box] { Apply(path, TValue(ToPlatform(box->currentText()))); };
        connect(box, &QComboBox::textActivated, this, commit);
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, commit);
        editor = box;
        break;
      }
      auto* line = new QLineEdit(text, this);
      connect(line, &QLineEdit::editingFinished, this,
              [this, path, line] { Apply(path, TValue(ToPlatform(line->text()))); });
      editor = line;
      break;
    }
    case TTypeKind::tkClass: {
      if (prop.PropClass != nullptr && prop.PropClass->InheritsFrom(TStrings::StaticClass())) {
        auto* lines = ObjectAs<TStrings>(ValueAsObject(value));
        const QString text = lines != nullptr ? FromPlatform(lines->Text()) : QString();
        auto* button =
            new QPushButton(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')), this);
        connect(button, &QPushButton::clicked, this, [this, path, text] {
          bool ok = false;
          const QString edited = QInputDialog::getMultiLineText(
              this, QString::fromStdString(path), QString::fromStdString(path), text, &ok);
          if (!ok) return;
          TStringList list;
          list.SetText(ToPlatform(edited));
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
          if (c->InheritsFrom(*prop.PropClass) && !c->Name().empty() && c != &object) {
            candidates.push_back(c);
          }
        }
      }
      for (TComponent* c : candidates) {
        box->addItem(FromPlatform(c->Name()));
        if (c == current) box->setCurrentIndex(box->count() - 1);
      }
      if (current != nullptr && box->currentIndex() == 0) {
        if (auto* named = dynamic_cast<TComponent*>(current)) {
          box->addItem(FromPlatform(named->Name()));
          box->setCurrentIndex(box->count() - 1);
        }
      }
      connect(box, &QComboBox::activated, this, [this, path, box](int) {
        TObject* chosen = nullptr;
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
  editor->setObjectName(name);
  editor->setEnabled(!read_only);
  setItemWidget(item, 1, editor);
}

std::vector<std::string> TObjectInspector::PipelineFields() const {
  std::vector<std::string> out;
  if (objects_.empty()) return out;
  TppDataPipeline* pipeline = nullptr;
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
  if (building_ || objects_.empty()) return;
  // The same value again (a box losing focus) is no change.
  std::string last;
  if (TObject* first = Owning(*objects_.front(), path, last)) {
    if (GetPropValue(*first, last) == value) return;
  }
  const std::vector<TPersistent*> objects = objects_;
  Guarded(this, [&] {
    session_.Change(tr("Set %1").arg(QString::fromStdString(path)), [&] {
      for (TPersistent* o : objects) {
        std::string prop;
        if (TObject* owner = Owning(*o, path, prop)) SetPropValue(*owner, prop, value);
      }
    });
  });
}

}  // namespace zorv::gui
