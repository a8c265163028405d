export * from './shared';
export * from './staff';
