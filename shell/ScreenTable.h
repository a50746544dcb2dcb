// The program's table of work frames and pickers (core/ui/ScreenRegistry.h).
// One row per screen: adding a ledger, a billing list or a summary adds its
// row here and names the id in its menu.
#pragma once

namespace dovra {

// Registers the table; the main window does it when it is built.
void RegisterProgramScreens();

// Picker ids.
inline constexpr const char* kPickerCust = "Cust";
inline constexpr const char* kPickerGoods = "Goods";  // TMaster_Goods_KensakuForm
inline constexpr const char* kPickerKouji = "Kouji";  // the job picker (jobs/ui/FRM_WK_Book_KoujiMainFrame.h)

}  // namespace dovra
