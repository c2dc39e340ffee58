/**
 * Names the weapons' script shares with the packs' definitions, the game
 * and the combat pack: the war hammer's cooldown category (its item
 * definition), the slam particle (the resource pack), the game's own
 * cooldown category and effects the weapons use, and the tag that marks
 * scripted damage. Kept apart so that a test can hold them against the
 * definitions.
 */

/** Cooldown category of the war hammer's item definition. */
export const SLAM_COOLDOWN = "quellmar_war_hammer";
/** The slam's ring of dust, defined by the resource pack. */
export const SLAM_PARTICLE = "quellmar:hammer_slam";
export const SLAM_SOUND = "mace.heavy_smash_ground";
export const BACKSTAB_PARTICLE = "minecraft:critical_hit_emitter";
export const SHIELD_BREAK_SOUND = "random.break";
/** The game's cooldown category of the shield (vanilla-data's cooldown categories). */
export const SHIELD_COOLDOWN = "minecraft:shield";

/**
 * The tag a script puts on a mob for the moment it hurts it with
 * `applyDamage`, so that every pack's hurt handlers can tell scripted damage
 * from a melee hit; the combat pack (java_combat_bp) uses the same tag.
 */
export const SCRIPTED_HIT_TAG = "quellmar:scripted_hit";
