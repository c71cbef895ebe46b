/*
 * Adds two kinds of button: one that flips between on and off, and one that opens a list of
 * options. In both, the setter without notification stores the value and updates what is shown,
 * while the plain setter calls it and then notifies if the value changed. The dropdown builds its
 * list anew in Show and drops it in Hide, so the options are read at each opening.
 */
#include "uikit/canvas/canvas_toggle.h"

#include "engine/data/register.h"
#include "engine/text/text_mesh.h"
#include "uikit/canvas/canvas_graphic.h"
#include "uikit/canvas/canvas_label.h"
#include "uikit/canvas/rect_transform.h"

namespace kivo {

REGISTER_COMPONENT(CanvasToggle, CanvasButton, isOn, graphic, onValueChanged);
REGISTER_COMPONENT(CanvasDropdown, CanvasButton, options, value, captionText, columns, itemWidth, itemHeight);

void CanvasToggle::OnEnable() {
  CanvasButton::OnEnable();
  // isOn may have been set without a setter, so the check mark is matched to it here.
  if (graphic) graphic->SetActive(isOn);
}

void CanvasToggle::SetIsOnWithoutNotify(bool value) {
  isOn = value;
  if (graphic) graphic->SetActive(isOn);
}

void CanvasToggle::SetIsOn(bool value) {
  if (value == isOn) return;
  // The state and the check mark change before the listeners run, so they read the new value.
  SetIsOnWithoutNotify(value);
  OnValueChanged(isOn);
  for (const PointerBinding& binding : onValueChanged) {
    if (binding.target) binding.target->SendMessage(binding.method, binding.argument);
  }
}

void CanvasToggle::OnPointerClick(const PointerEventData& event) {
  if (!interactable) return;
  // The flip comes before the base class handles the click, so whatever that runs finds isOn
  // already changed.
  SetIsOn(!isOn);
  CanvasButton::OnPointerClick(event);
}

void CanvasDropdown::OnEnable() {
  CanvasButton::OnEnable();
  RefreshShownValue();
}

void CanvasDropdown::OnDisable() { Hide(); }

void CanvasDropdown::RefreshShownValue() {
  // An index outside the options shows an empty caption.
  if (captionText) captionText->SetText(options.HasIndex(value) ? options[value] : "");
}

void CanvasDropdown::SetValueWithoutNotify(int index) {
  // With three options, 7 becomes 2. An empty list is handled apart, since std::clamp needs an
  // upper bound no lower than the lower one.
  value = options.empty() ? 0 : std::clamp(index, 0, options.Count() - 1);
  RefreshShownValue();
}

void CanvasDropdown::SetValue(int index) {
  const int before = value;
  SetValueWithoutNotify(index);
  if (value != before) OnValueChanged(value);
}

void CanvasDropdown::OnPointerClick(const PointerEventData& event) {
  if (!interactable) return;
  CanvasButton::OnPointerClick(event);
  IsExpanded() ? Hide() : Show();
}

void CanvasDropdown::Hide() {
  if (list_) Destroy(list_);
  // Cleared at once, so that IsExpanded is false from here on; calling Hide with no list open does
  // no harm to the state.
  list_ = nullptr;
  items_.clear();
}

void CanvasDropdown::Show() {
  // Dropping an open list first means that two never stand at once.
  Hide();
  const Ref<RectTransform> own = GetComponent<RectTransform>();
  if (!own) return;
  const Ref<TextMesh> caption = captionText ? captionText->GetComponent<TextMesh>() : nullptr;
  // Rounds up: 7 options in 3 columns take 3 rows. With no options it is 0, but the loop that
  // divides by it does not run.
  const int rows = (options.Count() + columns - 1) / std::max(1, columns);
  const float pad = 0.1f;

  // Over everything of the tool: a sheet that closes the list when a finger lands beside it.
  list_ = GameObject::Create("Options", GetObject());
  list_->SetLocalPosition({0, 0, -2});
  const Ref<RectTransform> sheet = list_->AddComponent<RectTransform>();
  sheet->sizeDelta = {400, 400};
  const Ref<CanvasButton> blocker = list_->AddComponent<CanvasButton>();
  blocker->OnClick.Add(this, [this] { Hide(); });

  const Ref<GameObject> panel = GameObject::Create("Panel", list_);
  panel->SetLocalPosition({0, 0, -0.1f});
  const Ref<RectTransform> box = panel->AddComponent<RectTransform>();
  box->pivot = {0, 1};
  box->sizeDelta = {columns * itemWidth + 2 * pad, rows * itemHeight + 2 * pad};
  // Its top left corner at the dropdown's bottom left one, the sheet being centred on the dropdown.
  box->anchoredPosition = {-own->GetSize().x * own->pivot.x, -own->GetSize().y * own->pivot.y};
  panel->AddComponent<CanvasGraphic>()->SetColor({0.16f, 0.2f, 0.28f, 0.97f});

  for (int i = 0; i < options.Count(); ++i) {
    const Ref<GameObject> item = GameObject::Create("Option" + std::to_string(i), panel);
    item->SetLocalPosition({0, 0, -0.1f});
    const Ref<RectTransform> rect = item->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    // Each option is smaller than its cell by pad, which leaves a gap to its neighbours.
    rect->sizeDelta = {itemWidth - pad, itemHeight - pad};
    // Options fill a column from top to bottom before the next begins: with 3 rows, option 4
    // stands in column 1, row 1.
    const int column = i / rows;
    rect->anchoredPosition = {pad + static_cast<float>(column) * itemWidth,
                              -pad - static_cast<float>(i % rows) * itemHeight};
    const Ref<CanvasGraphic> back = item->AddComponent<CanvasGraphic>();
    back->SetColor(i == value ? Color(0.35f, 0.55f, 0.85f) : Color(0.26f, 0.31f, 0.4f));
    const Ref<CanvasButton> button = item->AddComponent<CanvasButton>();
    button->targetGraphic = back;
    button->OnClick.Add(this, [this, i] {
      // The value is set while the list is still up, so listeners of OnValueChanged run before it
      // closes.
      SetValue(i);
      Hide();
    });
    items_.Add(button);
    const Ref<GameObject> label = GameObject::Create("Label", item);
    label->SetLocalPosition({0, 0, -0.1f});
    const Ref<RectTransform> label_rect = label->AddComponent<RectTransform>();
    label_rect->anchorMin = {0, 0};
    label_rect->anchorMax = {1, 1};
    label_rect->pivot = {0, 0.5f};
    // Together with the offset below, this leaves 0.15 free at the left and right of the words.
    label_rect->sizeDelta = {-0.3f, 0};
    label_rect->anchoredPosition = {0.15f, 0};
    const Ref<TextMesh> text = label->AddComponent<TextMesh>();
    text->Anchor = TextAnchor::MiddleLeft;
    if (caption) text->FontSize = caption->FontSize, text->Style = caption->Style;
    const Ref<CanvasLabel> words = label->AddComponent<CanvasLabel>();
    words->wrap = false;
    words->SetText(options[i]);
    words->SetColor(Color::White());
  }
  // Done last, because it has to reach every object built above.
  SetLayerRecursively(list_, GetObject()->Layer());
}

}  // namespace kivo
