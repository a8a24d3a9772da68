#!/usr/bin/env python3
"""Regenerates the five scripted battles (win_continue, lose_revive_win, lose_exit_boost, three_victories, arena_win).

Scripts cannot branch, so a won battle is a fixed list of drags found here by replaying the script so far
against the real game (duvuve --headless --seed 7) and steering towards the nearest bot, from the centre
side, so that it is pushed out against the wall. Values that depend on the seed (gold per kill, the
multiplier, whether the boost offer opens) are read from the game while generating and written as expects.
A button takes one click a frame, so a second tap on the same button waits for a frame.
Run again whenever the arena, the bots or the physics change:
    python3 scripts/make_result_scenarios.py [BUILD_DIR [SCENARIO_DIR]]   (defaults: build, tests/scenarios)
"""
import math, os, re, subprocess, sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DUV = os.path.join(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build'), 'duvuve')
OUT = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, 'tests', 'scenarios')
ENV = dict(os.environ, SDL_VIDEODRIVER='offscreen', SDL_AUDIODRIVER='dummy')
TMP = os.path.join(__import__('tempfile').gettempdir(), 'duvuve_scenario_probe.duv')


def run(lines):
    open(TMP, 'w').write('\n'.join(lines) + '\n')
    r = subprocess.run([DUV, '--headless', '--script', TMP, '--seed', '7'], capture_output=True, text=True,
                       env=ENV, timeout=300)
    return r.returncode, r.stdout + r.stderr


def ask(lines, probes):
    rc, out = run(lines + ['print ' + p for p in probes])
    if rc != 0:
        raise SystemExit('script failed:\n' + out)
    vals = {}
    for l in out.splitlines():
        m = re.match(r'(\S+) = (.*)$', l)
        if m:
            vals[m.group(1)] = m.group(2)
    return vals


def vec(s):
    return tuple(float(x) for x in s.strip('()').split(','))


def win(lines, nbots, step=0.2, maxsteps=250, cx=540, cy=1400, extra_probes=(), on_step=None):
    """Appends the drags that win the running battle; the pointer is up before and after. `on_step(lines, state)`
    may return lines with checks added after a step."""
    lines = lines + ['press %d %d' % (cx, cy), 'frames 1']
    probes = ['state player.position', 'state enemy_total_number', 'visible FailedUI'] + list(extra_probes)
    for i in range(nbots):
        probes += ['state bot.%d.position' % i, 'state bot.%d.active' % i]
    for _ in range(maxsteps):
        s = ask(lines, probes)
        if on_step:
            lines = on_step(lines, s)
        if s['enemy_total_number'] == '0':
            return lines + ['release', 'expect state enemy_total_number 0']
        if s['FailedUI'] == 'true':
            raise SystemExit('the steering lost the battle')
        p = vec(s['player.position'])
        best = None
        for i in range(nbots):
            if s['bot.%d.active' % i] != 'true':
                continue
            b = vec(s['bot.%d.position' % i])
            d = math.hypot(b[0] - p[0], b[2] - p[2])
            if best is None or d < best[0]:
                best = (d, b)
        if best is None:
            lines += ['wait %g' % step]
            continue
        b = best[1]
        rb = math.hypot(b[0], b[2]) or 1e-6
        out = (b[0] / rb, b[2] / rb)
        aim = (b[0] - out[0] * 0.25, b[2] - out[1] * 0.25)
        rp = math.hypot(p[0], p[2])
        if rp > rb - 0.1 and best[0] < 0.6:
            aim = (b[0] * 0.5, b[2] * 0.5)  # level with or outside the bot: round by the centre
        if math.hypot(aim[0] - p[0], aim[1] - p[2]) < 0.12:
            aim = (b[0] + out[0], b[2] + out[1])
        dx, dz = aim[0] - p[0], aim[1] - p[2]
        n = math.hypot(dx, dz) or 1
        ux, uz = dx / n, dz / n
        if rp > 3.1 and p[0] * ux + p[2] * uz > 0:
            ux, uz = -p[0] / rp, -p[2] / rp  # never further out near the wall
        lines += ['move %d %d' % (cx + round(150 * ux), cy - round(150 * uz)), 'wait %g' % step]
    raise SystemExit('no win found')


def fall(lines):
    """Appends a straight run into the wall, up to the defeat window."""
    lines = lines + ['# Straight ahead into the wall.', 'press 540 1400', 'frames 1', 'move 540 1200']
    for t in range(1, 60):
        if ask(lines + ['wait %g' % (t * 0.25)], ['visible FailedUI'])['FailedUI'] == 'true':
            return lines + ['wait %g' % (t * 0.25), 'release', 'expect visible FailedUI true']
    raise SystemExit('never reached the wall')


def close_ad_if_shown(lines, why):
    on = ask(lines, ['state ads.onScreen'])['ads.onScreen']
    if on == 'true':
        return lines + ['# ' + why, 'expect state ads.onScreen true', 'ads close', 'frames 3']
    return lines + ['# No video was ready: the client only starts loading one.', 'expect state ads.onScreen false']


def rewarded(lines, button):
    """Taps `button` until its rewarded video is on screen (a tap with no video ready only starts a load)."""
    lines = lines + ['tap ' + button, 'frames 2']
    for _ in range(10):
        if ask(lines, ['state ads.onScreen'])['ads.onScreen'] == 'true':
            return lines + ['expect state ads.onScreen true']
        lines += ['# No video was ready: the tap only started a load, and the window waits; tap again later.',
                  'expect state ads.onScreen false', 'wait 2', 'tap ' + button, 'frames 2']
    raise SystemExit('no rewarded video came')


def enter(lines, bots):
    wait = 0.5 * bots + 4
    return lines + ['tap MainUI/btn_game', 'wait %g' % wait, 'expect state isBattle true',
                    'expect state bots %d' % bots]


START = ['wait 3', '# The launch splash is still up: close it, as a player skips it.', 'ads close', 'frames 1',
         'tap MainUI/Startui/btn_fire']
STEER = ('# Drags found for --seed 7 by replaying this script against the game; they must be found again when the\n'
         '# arena, the bots or the physics change.')
NOTICE = '根据你的实力，我们已经为您开启[size=80][color=#FF0000] %d [/color][/size]人联机，请尽情享受战斗吧'


def victory_texts(lines, level, losses, gold_before):
    s = ask(lines + ['wait 3'], ['text SuccessUI/txt_jisha', 'text SuccessUI/txt_jinbi', 'text SuccessUI/btn_ads'])
    kills = int(s['SuccessUI/txt_jisha'])
    base = int(s['SuccessUI/txt_jinbi'].lstrip('+'))
    assert base % max(kills, 1) == 0 and 50 <= base // max(kills, 1) <= 150, s
    lines = lines + ['# The zoom runs at half speed: 1 s of game time, then 0.4 s.', 'wait 3',
                     'expect visible SuccessUI true', 'expect visible BattleUI false', 'expect state timeScale 1',
                     '# %d knock-outs at %d gold each.' % (kills, base // max(kills, 1)),
                     'expect text SuccessUI/txt_jisha %d' % kills, 'expect text SuccessUI/txt_jinbi +%d' % base,
                     'expect text SuccessUI/btn_ads ' + s['SuccessUI/btn_ads'],
                     'expect text SuccessUI/txt_level-s %ds' % level, 'expect text SuccessUI/txt_level-b %db' % losses,
                     'expect text SuccessUI/txt_total_gold %d' % gold_before]
    return lines, kills, base, int(s['SuccessUI/btn_ads'][1:])


def won(lines, nbots):
    return win(lines + [STEER], nbots)


def write(name, header, lines):
    text = '\n'.join(['# ' + h for h in header] + lines) + '\n'
    open(os.path.join(OUT, name + '.duv'), 'w').write(text)
    rc, out = run(text.split('\n'))
    print(name, 'rc', rc, out.strip()[-300:])


def win_continue():
    l = enter(list(START), 2)
    l = won(l, 2)
    l, kills, base, beisu = victory_texts(l, 1, 0, 0)
    l += ['# Level 1 is not a multiple of 3: no full-screen video on the way home.', 'tap SuccessUI/btn_jixu',
          'frames 1', 'expect state ads.onScreen false', 'expect visible SuccessUI false',
          'expect pref Player_total_gold %d' % base, 'expect pref Player_total_reward %d' % kills,
          'expect state player_level 2', 'expect pref Player_level 2', 'expect visible MainUI/btn_game true',
          'expect state isBattle false', 'expect state bots 0', 'expect state arena.scale 2',
          'expect state player.scale 3', 'expect state ads.banner false', 'expect text MainUI/txt_level 1s0b',
          'expect text MainUI/txt_gold %d' % base, 'expect text MainUI/txt_dengji Level：2']
    offer = ask(l, ['visible MainUI/teshu_ui'])['MainUI/teshu_ui']
    l += ['# Level 2 brings no notice; the boost offer %s on this draw.' % ('opens' if offer == 'true' else 'stays shut'),
          'wait 1.2', 'expect visible MainUI/max_up false', 'expect visible MainUI/teshu_ui ' + offer,
          '# Hiding the window undid the zoom; the flight home widened the view again.', 'expect state camera.fov 34']
    write('win_continue', ['A first battle won, and the way home by the continue button.'], l)


def lose_revive_win():
    l = enter(list(START), 2)
    l = fall(l)
    l += ['expect state isBattle false', 'expect state camera.follow false', 'expect visible BattleUI false',
          'expect pref Player_Fail_number 1', 'expect text FailedUI/txt_jiangbei-s 0s',
          'expect text FailedUI/txt_jiangbei-b 1b', 'expect text FailedUI/txt_jisha 0', 'expect text FailedUI/txt_gold 0',
          'wait 0.5']
    l = rewarded(l, 'FailedUI/btn_ads')
    l += ['# The revive is granted when the video closes.', 'ads close', 'frames 3', 'wait 0.5',
          'expect visible FailedUI false', 'expect state isBattle true', 'expect state camera.follow true',
          'expect visible BattleUI true']
    pos = vec(ask(l, ['state player.position'])['player.position'])
    assert math.hypot(pos[0], pos[2]) < 0.5, pos  # the main screen's place would be 1.4 from the middle
    l += ['# The revived top is back in the middle of the arena at the battle size (it glides on a little from the',
          '# last drag); the bots stayed in the battle.',
          'expect state player.scale 1.5', 'expect state player.position (%.2f, %.2f, %.2f)' % pos, 'expect state bots 2',
          'expect state bot.0.active true', 'expect state bot.1.active true', 'expect state enemy_total_number 2',
          'expect pref Player_Fail_number 1']
    l = won(l, 2)
    l, kills, base, beisu = victory_texts(l, 1, 1, 0)
    l += ['# The defeat counted no kills.', 'expect pref Player_total_reward 0']
    l = rewarded(l, 'SuccessUI/btn_ads')
    l += ['# Nothing is paid until the video closes.', 'expect pref Player_total_gold 0', 'expect visible SuccessUI true',
          'ads close', 'frames 3', 'expect state ads.onScreen false', 'expect visible SuccessUI false',
          'expect pref Player_total_gold %d' % (base * beisu), 'expect pref Player_total_reward %d' % kills,
          'expect state player_level 2', 'expect pref Player_Fail_number 1', 'expect text MainUI/txt_level 1s1b',
          'expect text MainUI/txt_gold %d' % (base * beisu), 'expect state bots 0', 'expect state isBattle false',
          'expect visible MainUI/btn_game true']
    write('lose_revive_win', ['A defeat against the wall, a revive after a rewarded video, the same battle won',
                              'after all, and its reward multiplied after another video.'], l)


BOOSTS = {'最大撞击力': ('btn_ll', 'Skill_zhuangjili', 1), '最小后坐力': ('btn_ht', 'Skill_houzuoli', 2),
          '最大体积': ('btn_bd', 'Skill_tiji', 3)}


def lose_exit(l, losses, scale=1.5):
    l = enter(l, 2)
    if scale is not None:
        l.insert(len(l) - 3, 'expect state player.scale %g' % scale)
    l = fall(l)
    l += ['wait 0.5', 'tap FailedUI/btn_exit', 'frames 2']
    l = close_ad_if_shown(l, 'Leaving asks for a full-screen video; the way home goes on under it.')
    return l + ['wait 0.5', 'expect visible FailedUI false', 'expect pref Player_Fail_number %d' % losses,
                'expect text MainUI/txt_level 0s%db' % losses, 'expect state player_level 1', 'expect state bots 0']


def offer_shown(l):
    s = ask(l, ['visible MainUI/teshu_ui', 'text MainUI/teshu_ui/decs'])
    return s['MainUI/teshu_ui'] == 'true', s['MainUI/teshu_ui/decs']


def lose_exit_boost():
    l, losses = list(START), 0
    while True:
        losses += 1
        l = lose_exit(l + ['# Defeat %d.' % losses], losses)
        shown, decs = offer_shown(l)
        if shown:
            break
        l += ['expect visible MainUI/teshu_ui false']
    button, key, kind = BOOSTS[decs]
    l += ['# The offer opened on this draw, on the free page of its boost.', 'expect visible MainUI/teshu_ui true',
          'expect text MainUI/teshu_ui/decs ' + decs, 'expect visible MainUI/teshu_ui/btn_use true',
          'expect visible MainUI/teshu_ui/btn_ads false', 'tap MainUI/teshu_ui/btn_use',
          'expect visible MainUI/teshu_ui false', 'expect pref %s 1' % key]
    losses += 1
    l = lose_exit(l + ['# A battle with the boost, lost all the same; the way home ends the boost.'], losses,
                  2.5 if kind == 3 else 1.5)
    shown, decs2 = offer_shown(l)
    if shown:
        l += ['# Offered again: declining leaves no boost.', 'expect visible MainUI/teshu_ui true',
              'expect text MainUI/teshu_ui/decs ' + decs2,
              'tap MainUI/teshu_ui/btn_not', 'frames 1', 'expect visible MainUI/teshu_ui false']
    else:
        l += ['expect visible MainUI/teshu_ui false']
    l += ['# Its own button offers it again; its free use is spent, so the page offers the video.',
          'tap MainUI/' + button, 'expect visible MainUI/teshu_ui true', 'expect text MainUI/teshu_ui/decs ' + decs,
          'expect visible MainUI/teshu_ui/btn_use false', 'expect visible MainUI/teshu_ui/btn_ads true',
          'tap MainUI/teshu_ui/btn_not', 'frames 1', 'expect visible MainUI/teshu_ui false']
    if kind != 3:
        l += ['# The size boost, free the first time: a bigger top in the next battle only.', 'tap MainUI/btn_bd',
              'expect text MainUI/teshu_ui/decs 最大体积', 'expect visible MainUI/teshu_ui/btn_use true',
              'tap MainUI/teshu_ui/btn_use', 'expect pref Skill_tiji 1']
        losses += 1
        l = lose_exit(l, losses, 2.5)
        shown, _ = offer_shown(l)
        if shown:
            l += ['# Offered again: declined.', 'expect visible MainUI/teshu_ui true', 'tap MainUI/teshu_ui/btn_not',
                  'frames 1']
    l += ['# The boost served one battle: the next one starts at the usual size.', 'tap MainUI/btn_game',
          'expect state player.scale 1.5']
    write('lose_exit_boost', ['Defeats left by the exit button: a full-screen video when one is ready, each loss',
                              'counted once, the level kept, and the boost offer that may follow a defeat.'], l)


def three_victories():
    l, gold, reward = list(START), 0, 0
    for level, bots in ((1, 2), (2, 2), (3, 3)):
        l = enter(l + ['# Battle %d.' % level], bots)
        l = won(l, bots)
        l, kills, base, _ = victory_texts(l, level, 0, gold)
        gold += base
        reward += kills
        l += ['tap SuccessUI/btn_jixu', 'frames 2']
        if level % 3 == 0:
            l += ['# Level %d: the continue button asks for a full-screen video.' % level,
                  'expect state ads.onScreen true', 'ads close', 'frames 3']
        else:
            l += ['expect state ads.onScreen false']
        l += ['expect visible SuccessUI false', 'expect state player_level %d' % (level + 1),
              'expect pref Player_total_gold %d' % gold, 'expect pref Player_total_reward %d' % reward,
              'expect text MainUI/txt_level %ds0b' % level]
        if (level + 1) % 3 == 0:
            l += ['# The notice of a larger battle comes 1 s later, and no boost is offered.', 'wait 0.9',
                  'expect visible MainUI/max_up false', 'wait 0.2', 'expect visible MainUI/max_up true',
                  'expect text MainUI/max_up/n2 ' + NOTICE % ((level + 1) // 3 + 2),
                  'expect visible MainUI/teshu_ui false', '# Any tap closes it.', 'press 540 960', 'frames 1',
                  'release', 'frames 1', 'expect visible MainUI/max_up false']
        else:
            l += ['wait 1.2', 'expect visible MainUI/max_up false']
            if ask(l, ['visible MainUI/teshu_ui'])['MainUI/teshu_ui'] == 'true':
                l += ['# The boost offer opened on this draw: declined.', 'expect visible MainUI/teshu_ui true',
                      'tap MainUI/teshu_ui/btn_not', 'frames 1']
    l += ['expect text MainUI/txt_dengji Level：4', 'expect pref Player_level 4']
    write('three_victories', ['Three victories in a row: the level rises to 4, level 3 brings the notice of a',
                              'three-player battle, and the battle won at level 3 ends with a full-screen video.'], l)


def arena_win():
    l = enter(list(START), 2)
    l += ['expect text BattleUI/txt_duishou 敌人：2', 'expect text BattleUI/txt_jisha 击杀：0',
          '# The finger goes down at the bottom middle; from here on the drag\'s offset steers (up is forward, +z).']
    first = {}

    def after_first_knockout(lines, st):
        if first or st['enemy_total_number'] != '1':
            return lines
        first['kills'] = int(st['fire_enemy_number'])
        who = "the player's knock-out" if first['kills'] == 1 else 'knocked out by the other bot'
        return lines + ['# The first bot has gone into the wall: %s.' % who, 'expect state enemy_total_number 1',
                        'expect state fire_enemy_number %d' % first['kills'], 'expect text BattleUI/txt_duishou 敌人：1',
                        'expect text BattleUI/txt_jisha 击杀：%d' % first['kills'],
                        'expect state player.scale ' + st['player.scale']]

    l = win(l + [STEER], 2, extra_probes=['state fire_enemy_number', 'state player.scale'], on_step=after_first_knockout)
    st = ask(l, ['state fire_enemy_number', 'state player.scale'])
    kills = int(st['fire_enemy_number'])
    l += ['# The last bot is out: steering stops, the game runs at half speed and the camera zooms.',
          'expect state fire_enemy_number %d' % kills, 'expect state isBattle false', 'expect state timeScale 0.5',
          'expect visible SuccessUI false', '# One second of game time of zoom (two of real time), then 0.4 s more before the window.',
          'wait 3', 'expect state timeScale 1', 'expect state camera.fov 3.5', 'expect visible SuccessUI true',
          'expect visible FailedUI false', 'expect visible BattleUI false', 'expect text SuccessUI/txt_jisha %d' % kills,
          'expect state player.scale ' + st['player.scale'],
          '# Continue: the gold is paid and the way home raises the level.', 'tap SuccessUI/btn_jixu', 'wait 2',
          'expect state player_level 2', 'expect text MainUI/txt_level 1s0b', 'expect visible MainUI/btn_game true']
    write('arena_win', ['A level-1 battle won by steering: the top is driven into each bot from the middle\'s side, so each knock',
                        'sends the bot outwards until it touches the wall. The last knock-out slows the game, zooms the',
                        'camera and brings the victory window.'], l)


if __name__ == '__main__':
    todo = sys.argv[3:] or ['win_continue', 'lose_revive_win', 'lose_exit_boost', 'three_victories', 'arena_win']
    for name in todo:
        globals()[name]()
