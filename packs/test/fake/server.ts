/**
 * A stand-in for the game's `@minecraft/server` module, for running the
 * packs' built scripts under Node. Each import of this file with its own
 * `?world=N` (tools: test/fake/hooks.ts) is one fake world: the `world` and
 * `system` objects the packs use, the classes they test with `instanceof`
 * and the enums of the typings. `game` is not part of the game's module: it
 * is the control a test drives the world with.
 */
import { Entity, Player } from "./entities.js";
import { FakeGame } from "./game.js";
import { ItemStack } from "./items.js";
import { enumOf, serverTypings } from "./typings.js";

const typings = serverTypings();

export const game = new FakeGame(new URL(import.meta.url).searchParams.get("world") ?? "default");
export const world = game.worldApi;
export const system = game.systemApi;

export { Entity, ItemStack, Player };

export const EntityDamageCause = enumOf(typings, "EntityDamageCause");
export const EntitySwingSource = enumOf(typings, "EntitySwingSource");
export const EquipmentSlot = enumOf(typings, "EquipmentSlot");
export const EntityComponentTypes = enumOf(typings, "EntityComponentTypes");
export const ItemComponentTypes = enumOf(typings, "ItemComponentTypes");
export const TicksPerSecond = 20;
