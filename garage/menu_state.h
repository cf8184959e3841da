// Which layer of the garage is active (CMenu::MenuState). The panels' controllers get it every frame
// they are called: MENU_RETURN tells them to slide their panels away, any other value to open them.
#pragma once

enum MenuState : int {
    MENU_MISSION = 0,  // the mission panel with the briefing and the start confirmation
    MENU_DEVELOP = 1,  // the development menu or one of its sub-menus
    MENU_TOP = 3,      // the top menu
    MENU_RETURN = 4,   // sub-panels closing and the menu frame sliding back in (also while it slides away)
};
