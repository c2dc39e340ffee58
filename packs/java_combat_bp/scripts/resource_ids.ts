/**
 * Names this script shares with the resource pack, the game and the weapons
 * pack: the sweep particle the resource pack defines, the game's own sound
 * the sweep plays and the tag that marks scripted damage. Kept apart so that
 * a test can hold them against the other packs.
 */

/** The sweep crescent of the resource pack (particles/sweep_attack.json). */
export const SWEEP_PARTICLE = "quellmar:sweep_attack";

/** The game's own whoosh of a missed spear thrust. */
export const SWEEP_SOUND = "item.spear.attack_miss";

/**
 * The tag a script puts on a mob for the moment it hurts it with
 * `applyDamage`, so that every pack's hurt handlers can tell scripted damage
 * from a melee hit; the weapons pack (combat3d_bp) uses the same tag.
 */
export const SCRIPTED_HIT_TAG = "quellmar:scripted_hit";
