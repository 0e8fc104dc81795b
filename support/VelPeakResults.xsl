<?xml version="1.0" encoding="UTF-8"?>
<!--
  Velmora results style sheet. It renders both results files that the
  analysis executor writes as "VelmoraPeaks.xml":
    VelResults    county HEC-1 method: one table of peaks per storm;
    NolteResults  Nolte method: one table of design discharges.
  Values are shown as the executor wrote them (already rounded); an empty
  value is shown as a dash.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"
              doctype-public="-//W3C//DTD HTML 4.01//EN"/>

  <xsl:template name="page-style">
    <style type="text/css">
      body { font-family: Arial, Helvetica, sans-serif; font-size: 10pt; margin: 12px; }
      h1 { font-size: 14pt; margin-bottom: 2px; }
      h2 { font-size: 12pt; margin-top: 18px; margin-bottom: 4px; }
      p.subtitle { margin-top: 0; color: #444444; }
      table.results { border-collapse: collapse; }
      table.results th, table.results td { border: 1px solid #999999; padding: 2px 8px; }
      table.results th { background-color: #dde4ee; font-weight: bold; text-align: center; }
      table.results td { text-align: right; }
      table.results td.element { text-align: left; font-weight: bold; }
      table.results tr.even td { background-color: #f4f6f9; }
      p.note { color: #444444; font-size: 9pt; }
    </style>
  </xsl:template>

  <!-- A value cell: the text as written, or a dash when it is empty. -->
  <xsl:template name="value-cell">
    <xsl:param name="value"/>
    <td>
      <xsl:choose>
        <xsl:when test="normalize-space($value) != ''"><xsl:value-of select="normalize-space($value)"/></xsl:when>
        <xsl:otherwise>&#8211;</xsl:otherwise>
      </xsl:choose>
    </td>
  </xsl:template>

  <xsl:template name="row-class">
    <xsl:attribute name="class">
      <xsl:choose>
        <xsl:when test="position() mod 2 = 0">even</xsl:when>
        <xsl:otherwise>odd</xsl:otherwise>
      </xsl:choose>
    </xsl:attribute>
  </xsl:template>

  <!-- County HEC-1 method -->
  <xsl:template match="/VelResults">
    <html>
      <head>
        <title>Velmora peak flows: <xsl:value-of select="ProjectName"/></title>
        <xsl:call-template name="page-style"/>
      </head>
      <body>
        <h1>Peak flows: <xsl:value-of select="ProjectName"/></h1>
        <p class="subtitle">County HEC-1 method</p>
        <xsl:if test="normalize-space(FilePath) != ''">
          <p>HEC-1 output listing:
            <a href="{normalize-space(FilePath)}"><xsl:value-of select="normalize-space(FilePath)"/></a>
          </p>
        </xsl:if>
        <xsl:apply-templates select="Storm"/>
        <p class="note">Flows in cubic feet per second, time of peak in hours:minutes after the start of the
          run, drainage areas in square miles, stages in feet, storages and diverted volumes in acre-feet.</p>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="Storm">
    <h2><xsl:value-of select="StormInfo"/></h2>
    <table class="results">
      <tr>
        <th>Element</th>
        <th>Peak flow<br/>(cfs)</th>
        <th>Time of peak<br/>(h:mm)</th>
        <th>Drainage area<br/>(sq mi)</th>
        <th>Peak stage<br/>(ft)</th>
        <th>Peak storage<br/>(ac-ft)</th>
        <th>Diverted volume<br/>(ac-ft)</th>
      </tr>
      <xsl:for-each select="ElemID">
        <tr>
          <xsl:call-template name="row-class"/>
          <td class="element"><xsl:value-of select="ElemName"/></td>
          <xsl:call-template name="value-cell"><xsl:with-param name="value" select="PeakFlow"/></xsl:call-template>
          <xsl:call-template name="value-cell"><xsl:with-param name="value" select="TimeOfPeak"/></xsl:call-template>
          <xsl:call-template name="value-cell"><xsl:with-param name="value" select="BasinArea"/></xsl:call-template>
          <xsl:call-template name="value-cell"><xsl:with-param name="value" select="PeakStage"/></xsl:call-template>
          <xsl:call-template name="value-cell"><xsl:with-param name="value" select="PeakStorage"/></xsl:call-template>
          <xsl:call-template name="value-cell"><xsl:with-param name="value" select="DiversionVolume"/></xsl:call-template>
        </tr>
      </xsl:for-each>
    </table>
  </xsl:template>

  <!-- Nolte method -->
  <xsl:template match="/NolteResults">
    <html>
      <head>
        <title>Velmora Nolte peak flows: <xsl:value-of select="ProjectName"/></title>
        <xsl:call-template name="page-style"/>
      </head>
      <body>
        <h1>Nolte peak flows: <xsl:value-of select="ProjectName"/></h1>
        <p class="subtitle">Nolte method, hydrologic zone <xsl:value-of select="Zone"/></p>
        <table class="results">
          <tr>
            <th>Element</th>
            <th>Drainage area<br/>(acres)</th>
            <th>Impervious<br/>(%)</th>
            <th>Design discharge<br/>(cfs)</th>
          </tr>
          <xsl:for-each select="ElemID">
            <tr>
              <xsl:call-template name="row-class"/>
              <td class="element"><xsl:value-of select="ElemName"/></td>
              <xsl:call-template name="value-cell"><xsl:with-param name="value" select="DrainageArea"/></xsl:call-template>
              <xsl:call-template name="value-cell"><xsl:with-param name="value" select="Impervious"/></xsl:call-template>
              <xsl:call-template name="value-cell"><xsl:with-param name="value" select="DesignQ"/></xsl:call-template>
            </tr>
          </xsl:for-each>
        </table>
        <p class="note">Upstream drainage areas in acres; impervious share weighted over the land-use classes
          of each subbasin, and over the upstream subbasins of each junction.</p>
      </body>
    </html>
  </xsl:template>

  <!-- Anything else: a plain note, never a blank page. -->
  <xsl:template match="/*" priority="-1">
    <html>
      <body>
        <p>This file is not a Velmora results file.</p>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
