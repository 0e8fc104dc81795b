<?xml version="1.0" encoding="UTF-8"?>
<!--
  Velmora project report: turns a project file (*.velmo) into an HTML page
  with the project settings, the storm settings and every network element
  with its data. Applied to the project document itself (the report
  snapshot the program writes, or any saved project).
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <xsl:template match="/">
    <html>
      <head>
        <meta charset="UTF-8"/>
        <title>Velmora project report: <xsl:value-of select="/*/Proj_Title"/></title>
        <style type="text/css">
          body { font-family: sans-serif; font-size: 10pt; margin: 1.5em; color: #1a1a1a; }
          h1 { font-size: 16pt; margin-bottom: 0.2em; }
          h2 { font-size: 12pt; border-bottom: 1px solid #888; margin-top: 1.6em; }
          h3 { font-size: 10.5pt; margin: 1.2em 0 0.3em 0; }
          table { border-collapse: collapse; margin: 0.3em 0 0.8em 0; }
          th, td { border: 1px solid #bbb; padding: 2px 6px; text-align: left; vertical-align: top; }
          th { background: #eef1f5; font-weight: normal; color: #333; }
          td.number { text-align: right; }
          .comment { color: #444; font-style: italic; }
        </style>
      </head>
      <body>
        <xsl:apply-templates select="*"/>
      </body>
    </html>
  </xsl:template>

  <!-- The root, whatever its name: older projects may name it otherwise. -->
  <xsl:template match="/*">
    <h1>
      <xsl:choose>
        <xsl:when test="normalize-space(Proj_Title)"><xsl:value-of select="Proj_Title"/></xsl:when>
        <xsl:otherwise>Untitled project</xsl:otherwise>
      </xsl:choose>
    </h1>
    <table>
      <tr><th>Prepared by</th><td><xsl:value-of select="Prepared_by"/></td></tr>
      <tr><th>Revision date</th><td><xsl:value-of select="Date"/></td></tr>
      <tr><th>Run method</th><td><xsl:call-template name="method-name"><xsl:with-param name="code" select="normalize-space(Method)"/></xsl:call-template></td></tr>
      <xsl:if test="normalize-space(StartDate)">
        <tr><th>Analysis start</th><td><xsl:value-of select="StartDate"/></td></tr>
      </xsl:if>
      <xsl:if test="normalize-space(Comments)">
        <tr><th>Comments</th><td><xsl:value-of select="Comments"/></td></tr>
      </xsl:if>
      <tr><th>Elements</th><td class="number"><xsl:value-of select="count(Element/Elem_Type)"/></td></tr>
    </table>

    <h2>Rainfall</h2>
    <xsl:choose>
      <xsl:when test="number(normalize-space(Method)) &lt; 3">
        <p>Nolte method, zone <xsl:value-of select="Nolte_Zone"/>.</p>
      </xsl:when>
      <xsl:when test="translate(normalize-space(UseDesignStorm), 'TRUE', 'true') = 'true'">
        <xsl:apply-templates select="Precip_Design"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:apply-templates select="Precip_Historical"/>
      </xsl:otherwise>
    </xsl:choose>

    <h2>Watershed network</h2>
    <xsl:call-template name="kind-section">
      <xsl:with-param name="code" select="'4'"/>
      <xsl:with-param name="title" select="'Subbasins'"/>
    </xsl:call-template>
    <xsl:call-template name="kind-section">
      <xsl:with-param name="code" select="'3'"/>
      <xsl:with-param name="title" select="'Channel routings'"/>
    </xsl:call-template>
    <xsl:call-template name="kind-section">
      <xsl:with-param name="code" select="'2'"/>
      <xsl:with-param name="title" select="'Detention basins'"/>
    </xsl:call-template>
    <xsl:call-template name="kind-section">
      <xsl:with-param name="code" select="'1'"/>
      <xsl:with-param name="title" select="'Diversions'"/>
    </xsl:call-template>
    <xsl:call-template name="kind-section">
      <xsl:with-param name="code" select="'6'"/>
      <xsl:with-param name="title" select="'Hydrograph retrievals and input hydrographs'"/>
    </xsl:call-template>
    <xsl:call-template name="kind-section">
      <xsl:with-param name="code" select="'5'"/>
      <xsl:with-param name="title" select="'Junctions'"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="method-name">
    <xsl:param name="code"/>
    <xsl:choose>
      <xsl:when test="$code = '1'">Nolte method, peaks to a workbook</xsl:when>
      <xsl:when test="$code = '2'">Nolte method</xsl:when>
      <xsl:when test="$code = '3'">HEC-1, peaks to a workbook</xsl:when>
      <xsl:when test="$code = '4'">HEC-1, hydrographs to PondPack files</xsl:when>
      <xsl:when test="$code = '5'">HEC-1, hydrographs to an XPSWMM file</xsl:when>
      <xsl:when test="$code = '6'">HEC-1, hydrographs to a workbook</xsl:when>
      <xsl:when test="$code = '7'">HEC-1</xsl:when>
      <xsl:when test="$code = '8'">HEC-1 input file only</xsl:when>
      <xsl:otherwise><xsl:value-of select="$code"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="Precip_Design">
    <p>Design storms<xsl:if test="translate(normalize-space(Adjustment), 'TRUE', 'true') = 'true'">, storm area <xsl:value-of select="Storm_Area"/> sq mi</xsl:if><xsl:if test="translate(normalize-space(UseFreqFactor), 'TRUE', 'true') = 'true'">, frequency factor applied</xsl:if>.</p>
    <table>
      <tr><th>Duration</th><th>Recurrence interval (years)</th></tr>
      <xsl:for-each select="DesignStormSelection/*">
        <tr>
          <td class="number">
            <xsl:value-of select="Duration"/>
            <xsl:choose>
              <xsl:when test="number(Duration) = 5 or number(Duration) = 10"> days</xsl:when>
              <xsl:otherwise> hours</xsl:otherwise>
            </xsl:choose>
          </td>
          <td class="number"><xsl:value-of select="RecInterval"/></td>
        </tr>
      </xsl:for-each>
    </table>
    <xsl:if test="normalize-space(Comments)"><p class="comment"><xsl:value-of select="Comments"/></p></xsl:if>
  </xsl:template>

  <xsl:template match="Precip_Historical">
    <table>
      <tr><th>Historical storm file</th><td><xsl:value-of select="Storm_File_Location"/></td></tr>
      <tr><th>Initial loss (in)</th><td class="number"><xsl:value-of select="Initial_Loss"/></td></tr>
      <tr><th>Lag frequency factor year</th><td class="number"><xsl:value-of select="LagFreqFactorYear"/>
        <xsl:if test="translate(normalize-space(UseFreqFactor), 'TRUE', 'true') != 'true'"> (not applied)</xsl:if></td></tr>
    </table>
    <xsl:if test="normalize-space(Comments)"><p class="comment"><xsl:value-of select="Comments"/></p></xsl:if>
  </xsl:template>

  <xsl:template name="kind-section">
    <xsl:param name="code"/>
    <xsl:param name="title"/>
    <xsl:variable name="elements" select="Element/Elem_Type[normalize-space(@Elem_Type) = $code]"/>
    <xsl:if test="$elements">
      <h3><xsl:value-of select="$title"/></h3>
      <table>
        <tr><th>ID</th><th>Downstream</th><th>Data</th><th>Comments</th></tr>
        <xsl:for-each select="$elements">
          <tr>
            <td><xsl:value-of select="@Elem_ID"/></td>
            <td><xsl:value-of select="Downstream_ID"/></td>
            <td><xsl:apply-templates select="Subshed_Table | Channel_Routing | Det_Table | Diversion | Retrieval"/></td>
            <td class="comment"><xsl:value-of select="Comments"/></td>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>
  </xsl:template>

  <xsl:template match="Subshed_Table">
    <xsl:variable name="area" select="number(Areasqmi)"/>
    Area
    <xsl:choose>
      <xsl:when test="$area &lt; 0"><xsl:value-of select="-$area"/> acres</xsl:when>
      <xsl:otherwise><xsl:value-of select="Areasqmi"/> sq mi</xsl:otherwise>
    </xsl:choose>
    <xsl:if test="normalize-space(AreaNolte) and number(AreaNolte) != 0">; Nolte area <xsl:value-of select="AreaNolte"/> acres</xsl:if>;
    lag
    <xsl:choose>
      <xsl:when test="normalize-space(Lag_switch) = '1'">from travel times (<xsl:value-of select="count(Travel_Time/Row)"/> reaches)</xsl:when>
      <xsl:when test="normalize-space(Lag_switch) = '2'">from basin n</xsl:when>
      <xsl:otherwise><xsl:value-of select="Lag"/> min</xsl:otherwise>
    </xsl:choose>;
    precipitation zone <xsl:value-of select="Precip_Zone"/>, elevation <xsl:value-of select="Elev"/> ft;
    L <xsl:value-of select="Length"/> ft, Lca <xsl:value-of select="Lca"/> ft, slope <xsl:value-of select="Slope"/>.
  </xsl:template>

  <xsl:template match="Channel_Routing">
    <xsl:variable name="model" select="normalize-space(Routing_Model)"/>
    <xsl:choose>
      <xsl:when test="$model = '0'">Muskingum: K <xsl:value-of select="Musk_k"/> h, x <xsl:value-of select="Musk_x"/>, <xsl:value-of select="Num_steps_Musk"/> steps</xsl:when>
      <xsl:when test="$model = '1'">Muskingum-Cunge standard section: L <xsl:value-of select="Length_standard"/> ft, slope <xsl:value-of select="Slope_standard"/>, width <xsl:value-of select="Width_standard"/> ft, n <xsl:value-of select="Mann_n_standard"/><xsl:if test="normalize-space(Side_Slope_standard)">, side slope <xsl:value-of select="Side_Slope_standard"/></xsl:if></xsl:when>
      <xsl:when test="$model = '2'">Muskingum-Cunge eight-point section: L <xsl:value-of select="Channel_length"/> ft, slope <xsl:value-of select="Slope_Musk8"/></xsl:when>
      <xsl:when test="$model = '3'">Modified Puls: <xsl:value-of select="Num_steps_Puls"/> steps, <xsl:value-of select="count(Route_Arr/*)"/> storage-discharge rows</xsl:when>
      <xsl:when test="$model = '4'">Kinematic wave: L <xsl:value-of select="Length_kinematic"/> ft, slope <xsl:value-of select="Slope_kinematic"/>, width <xsl:value-of select="Width_kinematic"/> ft, n <xsl:value-of select="Mann_n_kinematic"/></xsl:when>
      <xsl:otherwise>Routing model <xsl:value-of select="$model"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="Det_Table">
    <xsl:value-of select="DType"/> table of <xsl:value-of select="count(Det/*)"/> rows; initial condition <xsl:value-of select="Init_Cond"/> (<xsl:value-of select="Init_Cond_Type"/>)
    <xsl:if test="normalize-space(Pumped_hydrograph_name)">; pumped hydrograph <xsl:value-of select="Pumped_hydrograph_name"/></xsl:if>
  </xsl:template>

  <xsl:template match="Diversion">
    <xsl:choose>
      <xsl:when test="translate(normalize-space(Div/@blnuserating), 'TRUE', 'true') = 'true'">Rating of <xsl:value-of select="count(Div/Div_Arr)"/> rows</xsl:when>
      <xsl:otherwise>Flow above <xsl:value-of select="Max"/> cfs</xsl:otherwise>
    </xsl:choose>
    <!-- The run writes the maximum volume with one decimal, and HEC-1 reads
         0 as no limit: so is every volume below 0.05 acre-ft. -->
    <xsl:variable name="volume">
      <xsl:call-template name="number-value">
        <xsl:with-param name="text" select="normalize-space(Const)"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="number($volume) &gt; -0.05 and number($volume) &lt; 0.05">, no volume limit</xsl:when>
      <xsl:otherwise>, at most <xsl:value-of select="Const"/> acre-ft</xsl:otherwise>
    </xsl:choose>; diverted hydrograph <xsl:value-of select="Diversion_hydro_name"/>
  </xsl:template>

  <!-- A stored number as the run reads it: a leading "+" and an exponent
       ("1.5E-05") are taken, which XPath's number() refuses; NaN for a text
       that is no number. -->
  <xsl:template name="number-value">
    <xsl:param name="text"/>
    <xsl:variable name="plain" select="translate($text, 'e+', 'E')"/>
    <xsl:choose>
      <xsl:when test="contains($plain, 'E')">
        <xsl:call-template name="scaled">
          <xsl:with-param name="value" select="number(substring-before($plain, 'E'))"/>
          <xsl:with-param name="exponent" select="number(substring-after($plain, 'E'))"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="number($plain)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- value times 10 to the exponent; beyond a 32-bit real, NaN above and 0
       below. -->
  <xsl:template name="scaled">
    <xsl:param name="value"/>
    <xsl:param name="exponent"/>
    <xsl:choose>
      <xsl:when test="not($exponent = floor($exponent)) or $exponent &gt; 40">NaN</xsl:when>
      <xsl:when test="$exponent &lt; -50">0</xsl:when>
      <xsl:when test="$exponent &gt; 0">
        <xsl:call-template name="scaled">
          <xsl:with-param name="value" select="$value * 10"/>
          <xsl:with-param name="exponent" select="$exponent - 1"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="$exponent &lt; 0">
        <xsl:call-template name="scaled">
          <xsl:with-param name="value" select="$value div 10"/>
          <xsl:with-param name="exponent" select="$exponent + 1"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$value"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="Retrieval">
    <xsl:choose>
      <xsl:when test="translate(normalize-space(@isretrieval), 'FALSE', 'false') = 'false'">
        <xsl:variable name="part" select="HECDSSHydrographInput/Pathname"/>
        Input hydrograph /<xsl:value-of select="$part/Apart"/>/<xsl:value-of select="$part/Bpart"/>/<xsl:value-of select="$part/Cpart"/>//<xsl:value-of select="$part/Epart"/>/<xsl:value-of select="$part/Fpart"/>/
        from <xsl:value-of select="HECDSSHydrographInput/Filename"/>
      </xsl:when>
      <xsl:otherwise>Retrieves hydrograph <xsl:value-of select="hydro_name"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

</xsl:stylesheet>
