/*
 * Builds the leaderboard panel with its three tabbed boards, the charts panel with its empty
 * notice, and the name and avatar editor. Rows come from one shared set of parts, used both for
 * the template each board's recycling list copies and for the player's own row. The fill functions
 * run on a page made by RegisterComPanel, while the editor makes its own page under a given parent
 * and is returned as a component. Data arrives later through the fields stored here, so rows,
 * avatars and waiting covers start empty or hidden. Registration makes the shared sprites ahead of
 * the panels that use them.
 */
#include "content/templates/RankPanelTemplate.h"

#include <memory>
#include <string>

#include "content/art/Catalogue.h"
#include "content/art/Palette.h"
#include "content/art/PanelPictures.h"
#include "content/art/PixelArt.h"
#include "content/art/Shapes.h"
#include "content/kit/PanelPage.h"
#include "content/kit/Rows.h"
#include "content/kit/UiKit.h"
#include "content/models/ModelKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "content/templates/FormKit.h"
#include "content/templates/ListPageKit.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "foundation/ScrollMove.h"
#include "panels/ChangeNamePanel.h"
#include "panels/ChartsPanel.h"
#include "panels/RankPanel.h"
#include "panels/SetRankInfo.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

// A board's rows: 130 high, 10 apart.
constexpr float kRowHeight = 130;
constexpr float kRowSpacing = 10;
constexpr kit::GridShape kAvatarGrid{4, 20, 20};

// The prefix stops at the panel, not at its card as in the two below, because the "Row" template
// is a layout row beside "Card". Card parts therefore spell out "Card/" in their keys.
constexpr kit::Rows kRank{"RankPanel", "RankPanel/"};
constexpr kit::Rows kEditor{"NameEditor", "ChangeNamePanel/Card/"};
constexpr kit::Rows kCharts{"ChartsPanel", "ChartsPanel/Card/"};

std::shared_ptr<engine::Sprite> Medal(int place) {
  // The place is part of the name, so Medal(1) is registered as "ComResources/UI/Medal1" and the
  // three medals stay apart.
  return Registered(MedalPicture("ComResources/UI/Medal" + std::to_string(place), place));
}

// The parts a board's row and the player's row share: place and medal, avatar, name, score.
void RowParts(UiTransform& row) {
  kit::Label(row, kRank["Row/Index"], 48, Hex(kInk), {}, false);
  // The label above has to exist before this lookup, and its layout row must be named "Index": the
  // result is dereferenced without a check.
  UiTransform& index = *dynamic_cast<UiTransform*>(row.Child("Index"));
  auto& medal = kit::Fill(kit::Node(&index, kRank["Row/Index/Image"]), Hex(kWhite), nullptr, false);
  medal.SetHitTestable(false);
  // The medal has no picture yet and starts switched off, so an empty white square does not show
  // before a sprite is set.
  medal.entity().SetActive(false);
  UiTransform& head = kit::Node(&row, kRank["Row/Head"]);
  kit::Fill(head, Hex(kViolet), ListPageKit::Rounded("ComResources/UI/RankHead")).SetHitTestable(false);
  // An empty frame for the avatar, whose sprite is set once the entry is known.
  kit::Picture(head, kRank["Row/Head/Head"], nullptr);
  kit::Label(row, kRank["Row/PlayerName"], 40, Hex(kInk), {}, false);
  kit::Label(row, kRank["Row/Score"], 44, Hex(kViolet), {}, false);
}

// A board: its tab (named after the board, holding the board's scroll view) and the recycled list.
void Board(UiTransform& card, engine::ui::ToggleGroup& tabs, const std::string& board, const std::string& key,
           engine::Ref<engine::ui::Toggle>& tog, engine::Ref<ScrollMove>& list) {
  UiTransform& tab = kit::Node(&card, kRank["Card/" + board]);
  kit::Fill(tab, Hex(kWhite), ListPageKit::Rounded("ComResources/UI/BtnGrey", Hex(kGrey)));
  auto* toggle = tab.entity().Add<engine::ui::Toggle>();
  UiTransform& on = kit::Stretch(&tab, "On");
  auto& lit = kit::Fill(on, Hex(kWhite), ListPageKit::Rounded("ComResources/UI/TabOn", Hex(kGold)));
  lit.SetHitTestable(false);
  // The gold face is the toggle's graphic, shown over the grey tab while this board is chosen. The
  // caption is added after it and so stays readable on both.
  toggle->SetGraphic(&lit);
  kit::Placement text;
  text.name = "Text";
  // Leaves 24 units in each direction for a margin: a tab of 300 by 90 gets a caption box of 276
  // by 66.
  text.size = kRank["Card/" + board].size - engine::Vector2(24, 24);
  ListPageKit::Caption(tab, text, 44, Hex(kWhite), key);
  // Sharing one group makes the three tabs exclusive: choosing one board releases the other.
  toggle->SetGroup(&tabs);
  tog = toggle;

  // The page is a child of the tab and is given the row pitch, 130 + 10 = 140. The list below gets
  // the gap alone as its spacing, so both must come from the same two constants.
  ListPageKit::Page page = ListPageKit::ScrollPage<engine::ui::ScrollView>(tab, kRank["Card/" + board + "/Scroll View"],
                                                                           kRowHeight + kRowSpacing);
  // The recycling list places and shows its rows; the window only hides those not wholly inside.
  page.window->placeRows = false;
  // This row is only the pattern for ScrollMove to copy. It needs all its parts and its
  // SetRankInfo before it is handed over as the prefab.
  UiTransform& row = ListPageKit::Row(*page.list, kRank["Row"]);
  RowParts(row);
  row.entity().Add<SetRankInfo>();
  page.window->rowTemplate = nullptr;
  auto* scroll = page.page->entity().Add<ScrollMove>();
  scroll->scrollRect = page.page->entity().Get<engine::ui::ScrollView>();
  scroll->gridRect = page.list;
  scroll->prefab = &row;
  scroll->spacing = {0, kRowSpacing};
  list = scroll;
  // Switched off last, so the pattern itself never appears as an entry. The page is switched off
  // too and waits for its tab.
  row.entity().SetActive(false);
  page.page->entity().SetActive(false);
}

// Builds the player's own row from the same parts as a board row, then finds them again by child
// path. The paths must match the names in the layout, since each result is used without a check.
// The row stays hidden until the player's entry is filled in.
void PlayerRow(UiTransform& card, RankPanel& panel) {
  UiTransform& row = kit::Node(&card, kRank["Card/PlayerInfo"]);
  kit::Fill(row, Hex(kWhite), ListPageKit::Rounded("ComResources/UI/RankYou", Hex(kGold)));
  RowParts(row);
  panel.PlayerInfo = &row.entity();
  panel.UserRank = row.Child("Index")->entity().Get<engine::ui::Text>();
  panel.UserRank123 = row.Child("Index/Image")->entity().Get<engine::ui::Image>();
  panel.UserHeadIcon = row.Child("Head/Head")->entity().Get<engine::ui::Image>();
  panel.UserName = row.Child("PlayerName")->entity().Get<engine::ui::Text>();
  panel.UserScore = row.Child("Score")->entity().Get<engine::ui::Text>();
  row.entity().SetActive(false);
}

void FillRankPanel(const kit::PanelPage<RankPanel>& frame, RankPanel& panel) {
  panel.Rank_First = Medal(1);
  panel.Rank_Second = Medal(2);
  panel.Rank_Third = Medal(3);
  // The group sits on the card, the common parent of the three tabs, so it lives as long as they
  // do.
  auto* tabs = frame.card.entity().Add<engine::ui::ToggleGroup>();
  Board(frame.card, *tabs, "Score", "Rank_Score", panel.Tog_Score, panel.Rank_Score);
  Board(frame.card, *tabs, "Distance", "Rank_Distance", panel.Tog_Distance, panel.Rank_Distance);
  Board(frame.card, *tabs, "Arena", "Rank_Arena", panel.Tog_Arena, panel.Rank_Arena);

  UiTransform& wait = ListPageKit::Well(frame.card, kRank["Card/WaitNetwork"]);
  ListPageKit::Caption(wait, kRank["Card/WaitNetwork/Text"], 48, Hex(kViolet), "isLoading", false);
  // Covers the boards during a download; the panel shows and hides it through this field.
  panel.WaitNetwork = &wait.entity();

  PlayerRow(frame.card, panel);
  panel.btn_ChangeName = &FormKit::Button(frame.card, kRank["Card/btn_ChangeName"], kBlue, "UI_ChangeName");
  // Last on the card, so it stands over the download's cover.
  panel.btn_Close = &ListPageKit::CloseButton(frame.card, kRank["Card/btn_Close"]);
  // Built under the page's root rather than its card, so that it covers the whole panel, and last,
  // so that it lies on top.
  panel.ChangeNamePanel = &BuildNameEditor(*frame.frame.root);
}

// An avatar the grid copies: its picture, and the tick shown while it is picked. One avatar is
// picked at a time: the cells share the grid's group.
void AvatarCell(UiTransform& grid, engine::ui::ToggleGroup& group) {
  UiTransform& cell = kit::Node(&grid, kEditor["HeadIconParent/Item"]);
  kit::Fill(cell, Hex(kWhite), ListPageKit::Rounded("ComResources/UI/RankHead", Hex(kViolet)));
  // The toggle gets no graphic; the tick is a separate child that starts off and has to be
  // switched along with the choice.
  cell.entity().Add<engine::ui::Toggle>()->SetGroup(&group);
  kit::Picture(cell, kEditor["HeadIconParent/Item/Head"], nullptr);
  UiTransform& tick = kit::Node(&cell, kEditor["HeadIconParent/Item/Image"]);
  kit::Fill(tick, Hex(kWhite), FormKit::TickPicture(), false).SetHitTestable(false);
  tick.entity().SetActive(false);
}

void FillChartsPanel(const kit::PanelPage<ChartsPanel>& frame, ChartsPanel& panel) {
  UiTransform& board = ListPageKit::Well(frame.card, kCharts["Board"]);
  ListPageKit::Caption(board, kCharts["Board/Text"], 44, Hex(kViolet), "Charts_Empty", false);
  panel.btn_Close = &frame.Close("btn_Close");
}

}  // namespace

// Makes the page directly instead of registering a template, because each caller needs its own
// editor inside its own tree. The returned reference points to the component on that tree, so it
// outlives the local page object but not the parent.
ChangeNamePanel& BuildNameEditor(UiTransform& parent) {
  const kit::PanelPage<ChangeNamePanel> frame(kEditor, "ComResources/UI/NameEditor", kit::Key("UI_ChangeName"),
                                              kit::Upload::AtLoading, &parent);
  ChangeNamePanel* editor = &frame.panel;
  ListPageKit::Caption(frame.card, kEditor["NowCaption"], 40, Hex(kViolet), "Name_Current", false);
  editor->NowName = &kit::Label(frame.card, kEditor["NowName"], 56, Hex(kInk), {}, false);
  engine::ui::TextField& field = FormKit::Field(frame.card, kEditor["InputName"], "Name_Type");
  // The panel is given the field's text component, not the field itself.
  editor->InputName = field.textComponent();
  engine::ui::Text& invalid =
      ListPageKit::Caption(frame.card, kEditor["InvalidName"], 34, Hex(kRed), "Name_Invalid", false);
  // The warning about a bad name is ready in place but hidden until a check fails.
  invalid.entity().SetActive(false);
  editor->InvalidName = &invalid.entity();
  ListPageKit::Caption(frame.card, kEditor["AvatarCaption"], 40, Hex(kViolet), "Name_Avatar", false);

  UiTransform& grid = kit::Node(&frame.card, kEditor["HeadIconParent"]);
  kit::Grid(grid, kEditor["HeadIconParent/Item"].size, kAvatarGrid);
  // The group is added to the grid while the call's arguments are evaluated, so it exists before
  // the cell's toggle joins it.
  AvatarCell(grid, *grid.entity().Add<engine::ui::ToggleGroup>());
  editor->HeadIconParent = &grid.entity();

  editor->btn_UploadName = &FormKit::Button(frame.card, kEditor["btn_UploadName"], kGreen, "UI_OK");
  // Over the whole card while the upload runs: nothing is pressed twice.
  UiTransform& wait = kit::Stretch(&frame.card, "WaitNetwork");
  kit::Fill(wait, Hex(kBlack, kDim), PictureNamed("ComResources/UI/ListView"));
  ListPageKit::Caption(wait, kEditor["WaitNetwork/Text"], 52, Hex(kWhite), "isLoading");
  wait.entity().SetActive(false);
  editor->WaitNetwork = &wait.entity();
  // The editor starts closed; this comes after all parts are in place.
  frame.entity()->SetActive(false);
  return *editor;
}

void RegisterRankPanelTemplates() {
  for (int place = 1; place <= 3; ++place) Medal(place);
  // The boards' pictures, made before the home screen builds the panel list.
  ListPageKit::Rounded("ComResources/UI/RankHead");
  // Names and colours here must stay equal to those in Board and PlayerRow; a changed name there
  // would leave this early call making a picture nobody uses.
  ListPageKit::Rounded("ComResources/UI/BtnGrey", Hex(kGrey));
  ListPageKit::Rounded("ComResources/UI/TabOn", Hex(kGold));
  ListPageKit::Rounded("ComResources/UI/RankYou", Hex(kGold));
  const std::string folder(kComPanelFolder);
  RegisterComPanel<RankPanel>(kRank, "ComResources/UI/RankPanel", kit::Key("UI_Rank"), kit::Upload::AtLoading,
                              FillRankPanel);
  RegisterComPanel<ChartsPanel>(kCharts, "ComResources/UI/ChartsPanel", kit::Key("UI_Charts"), kit::Upload::AtLoading,
                                FillChartsPanel);
}

}  // namespace content
