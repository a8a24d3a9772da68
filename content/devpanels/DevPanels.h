// The developer panels as the designers place them: the force and arena tuning panels (sheets of buttons and
// inputs, each with an opener) and the object carrying the developer shortcuts.
#pragma once

namespace duv {
class Engine;
}

namespace content {

// Makes, in the active scene, the objects "TestApply", "TestApplyScenePlayer" and "Test" with the behaviours
// of those type names, and each panel's sheets in the engine's DevUi, owned by the panel's object:
// "<object>" holds the opener btn_peizhi; "<object>/peizhi_UI" holds txt_diren, btn_d_jian, btn_d_add,
// txt_player, btn_p_jian, btn_p_add, btn_reset, btn_apply and btn_close. Without a DevUi nothing is made.
void BuildDevPanels(duv::Engine& engine);

}  // namespace content
