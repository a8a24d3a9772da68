// The effect templates under "Effect/": the tops' trails, collision sparks, the celebration, the power-up
// burst and the two boost effects. Base sizes are chosen for the scales the game puts them at.
#pragma once

namespace duv {
class Engine;
}

namespace content {

// "Effect/difang_tuowei", "Effect/wofang_tuowei", "Effect/pengzhuang_huohua", "Effect/shengli",
// "Effect/shengji_li", "Effect/dazhao", "Effect/hudun" and the knock-out "Effect/jifei".
void RegisterEffectTemplates(duv::Engine& engine);

}  // namespace content
