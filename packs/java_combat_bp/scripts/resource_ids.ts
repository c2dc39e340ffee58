/**
 * Names this script shares with the resource pack and the game: the sweep
 * particle the resource pack defines and the game's own sound the sweep
 * plays. Kept apart so that a test can hold them against the resource pack.
 */

/** The sweep crescent of the resource pack (particles/sweep_attack.json). */
export const SWEEP_PARTICLE = "quellmar:sweep_attack";

/** The game's own whoosh of a missed spear thrust. */
export const SWEEP_SOUND = "item.spear.attack_miss";
