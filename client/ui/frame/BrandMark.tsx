/** The square "MW" badge with the product name and the area. */
export function BrandMark({ compact = false }: { compact?: boolean }) {
  return (
    <div className="brand-mark">
      <span className="brand-mark__badge" aria-hidden="true">
        MW
      </span>
      {!compact && (
        <span className="brand-mark__text">
          <span className="brand-mark__name">Mirtel Work</span>
          <span className="brand-mark__area">Area ERP</span>
        </span>
      )}
    </div>
  );
}
