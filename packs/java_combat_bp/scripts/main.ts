/**
 * Entry of the behaviour pack's script: ties the combat rules to the game.
 * Every tick it follows each player's held item and redraws the charge bar
 * when it changes; a swing restarts the charge; a melee hit by a player gets
 * the damage its charge allows and, when it qualifies, sweeps the mobs
 * around the struck one. The rules themselves live in the other modules.
 */
import {
  Entity,
  EntityDamageCause,
  EntitySwingSource,
  EquipmentSlot,
  ItemStack,
  Player,
  system,
  world,
} from "@minecraft/server";
import { attackSpeedOf, type HeldItem, isSword } from "./attack_speed.js";
import { barStayTicks, barUpdate } from "./charge_bar.js";
import { SCRIPTED_HIT_TAG, SWEEP_PARTICLE, SWEEP_SOUND } from "./resource_ids.js";
import { type ChargeState, cooldownTicks, indicatorCharge, newChargeState, noteHeldItem, noteHit, noteSwing } from "./charge.js";
import { type DamageEnchantments, enchantmentBonus, hitDamage, NO_ENCHANTMENTS, type TargetKind } from "./damage.js";
import {
  type AttackerMotion,
  canSweep,
  horizontalDirection,
  SWEEP_KNOCKBACK,
  sweepDamage,
  sweepParticleLocation,
  sweepTargets,
  type SweepCandidate,
} from "./sweep.js";

const PLAYER_HEIGHT = 1.8;
/** Radius searched for mobs around the struck one; the rules pick from these. */
const SWEEP_SEARCH_RADIUS = 5;
/** This edition has no Sweeping Edge, so a sweep deals the plain 1 damage. */
const SWEEPING_EDGE_LEVEL = 0;

interface PlayerCombat {
  charge: ChargeState;
  holdingSword: boolean;
  enchantments: DamageEnchantments;
  shownTitle: string | undefined;
}

const combatByPlayer = new Map<string, PlayerCombat>();

function mainHandItem(player: Player): ItemStack | undefined {
  return player.getComponent("minecraft:equippable")?.getEquipment(EquipmentSlot.Mainhand);
}

function enchantmentLevel(item: ItemStack, id: string): number {
  return item.getComponent("minecraft:enchantable")?.getEnchantment(id)?.level ?? 0;
}

function damageEnchantments(item: ItemStack | undefined): DamageEnchantments {
  if (item === undefined) return NO_ENCHANTMENTS;
  return {
    sharpness: enchantmentLevel(item, "sharpness"),
    smite: enchantmentLevel(item, "smite"),
    baneOfArthropods: enchantmentLevel(item, "bane_of_arthropods"),
  };
}

function heldItem(item: ItemStack | undefined): HeldItem | undefined {
  return item === undefined ? undefined : { typeId: item.typeId, tags: item.getTags() };
}

/** Follows the item in the player's hand; reads the game only, so a before-event may call it. */
function followHeldItem(player: Player, nowTick: number): PlayerCombat {
  const item = mainHandItem(player);
  const held = heldItem(item);
  let combat = combatByPlayer.get(player.id);
  if (combat === undefined) {
    combat = {
      charge: newChargeState(nowTick, held?.typeId, attackSpeedOf(held)),
      holdingSword: false,
      enchantments: NO_ENCHANTMENTS,
      shownTitle: undefined,
    };
    combatByPlayer.set(player.id, combat);
  } else {
    noteHeldItem(combat.charge, nowTick, held?.typeId, attackSpeedOf(held));
  }
  // Enchantments can change without the item changing kind (an anvil).
  combat.holdingSword = isSword(held);
  combat.enchantments = damageEnchantments(item);
  return combat;
}

function followPlayer(player: Player, nowTick: number): void {
  const combat = followHeldItem(player, nowTick);
  const charge = indicatorCharge(combat.charge, nowTick);
  const title = barUpdate(combat.shownTitle, charge);
  if (title === undefined) return;
  const ticksToFull = (1 - charge) * cooldownTicks(combat.charge.attackSpeed);
  player.onScreenDisplay.setTitle(title, {
    fadeInDuration: 0,
    stayDuration: barStayTicks(ticksToFull),
    fadeOutDuration: 0,
  });
  combat.shownTitle = title;
}

function targetKind(entity: Entity): TargetKind {
  const families = entity.getComponent("minecraft:type_family");
  return {
    undead: families?.hasTypeFamily("undead") ?? false,
    arthropod: families?.hasTypeFamily("arthropod") ?? false,
  };
}

function motionOf(player: Player): AttackerMotion {
  return {
    onGround: player.isOnGround,
    falling: player.isFalling,
    sprinting: player.isSprinting,
    inWater: player.isInWater,
    climbing: player.isClimbing,
  };
}

/**
 * The player's own tamed animals. A tamed wolf or cat loses its tameable
 * component and gets `minecraft:is_tamed`, which names no owner; such an
 * animal is spared by everyone.
 */
function isPetOf(entity: Entity, player: Player): boolean {
  const owner = entity.getComponent("minecraft:tameable")?.tamedToPlayerId;
  if (owner !== undefined) return owner === player.id;
  return entity.getComponent("minecraft:is_tamed") !== undefined;
}

function sweepCandidate(entity: Entity, attacker: Player): SweepCandidate | undefined {
  if (!entity.isValid || entity.getComponent("minecraft:health") === undefined) return undefined;
  return { id: entity.id, location: entity.location, box: entity.getAABB(), hostileToAttacker: !isPetOf(entity, attacker) };
}

/** Hurts a mob as the player's attack, marked so that no hurt handler takes it for a melee hit. */
function strike(entity: Entity, attacker: Player, damage: number): void {
  const marked = entity.addTag(SCRIPTED_HIT_TAG);
  try {
    entity.applyDamage(damage, { cause: EntityDamageCause.entityAttack, damagingEntity: attacker });
  } finally {
    if (marked && entity.isValid) entity.removeTag(SCRIPTED_HIT_TAG);
  }
}

function sweep(attacker: Player, struck: Entity, struckDamage: number): void {
  if (!attacker.isValid || !struck.isValid) return;
  const nearby = attacker.dimension.getEntities({ location: struck.location, maxDistance: SWEEP_SEARCH_RADIUS });
  const byId = new Map(nearby.map((entity) => [entity.id, entity]));
  const candidates = nearby.map((entity) => sweepCandidate(entity, attacker)).filter((c) => c !== undefined);
  const targets = sweepTargets(
    { id: attacker.id, location: attacker.location },
    { id: struck.id, box: struck.getAABB() },
    candidates,
  );
  const view = attacker.getViewDirection();
  const push = horizontalDirection(view);
  const damage = sweepDamage(struckDamage, SWEEPING_EDGE_LEVEL);
  for (const target of targets) {
    const entity = byId.get(target.id);
    if (entity === undefined) continue;
    entity.applyKnockback({ x: push.x * SWEEP_KNOCKBACK, z: push.z * SWEEP_KNOCKBACK }, entity.isOnGround ? SWEEP_KNOCKBACK : 0);
    strike(entity, attacker, damage);
  }
  attacker.dimension.spawnParticle(SWEEP_PARTICLE, sweepParticleLocation(attacker.location, view, PLAYER_HEIGHT));
  attacker.dimension.playSound(SWEEP_SOUND, attacker.location);
}

world.afterEvents.playerSwingStart.subscribe((event) => {
  if (event.swingSource !== EntitySwingSource.Attack) return;
  const now = system.currentTick;
  noteSwing(followHeldItem(event.player, now).charge, now);
});

world.beforeEvents.entityHurt.subscribe(
  (event) => {
    const attacker = event.damageSource.damagingEntity;
    if (!(attacker instanceof Player) || event.damageSource.damagingProjectile !== undefined) return;
    const target = event.hurtEntity;
    // Damage a script deals (this pack's sweep, the weapons pack's strikes) is not a melee hit.
    if (target.hasTag(SCRIPTED_HIT_TAG)) return;
    const now = system.currentTick;
    const combat = followHeldItem(attacker, now);
    const charge = noteHit(combat.charge, now);
    const motion = motionOf(attacker);
    const dealt = hitDamage(event.damage, enchantmentBonus(combat.enchantments, targetKind(target)), charge, motion);
    event.damage = dealt;
    if (canSweep(charge, combat.holdingSword, motion)) {
      // A before-event may not change the world; the sweep runs right after it.
      system.run(() => sweep(attacker, target, dealt));
    }
  },
  { allowedDamageCauses: [EntityDamageCause.entityAttack] },
);

world.afterEvents.playerLeave.subscribe((event) => {
  combatByPlayer.delete(event.playerId);
});

system.runInterval(() => {
  const now = system.currentTick;
  for (const player of world.getAllPlayers()) followPlayer(player, now);
}, 1);
